// qkdb init and qkdb schema on a PostgreSQL server, run as a user runs them. Each test that needs the
// server gets an empty database of its own on the server of QK_PG_URI (skipped without one, failed
// where QK_PG_REQUIRED is set); the build must give the rows an SQLite build gives, in one transaction.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PgTestServer.h"
#include "QkdbRun.h"
#include "TestDatabase.h"
#include "tablekit/postgres/PgSchema.h"

namespace fs = std::filesystem;

namespace {

const char* const kTables[] = {"Country",   "Province",  "City",     "Weather",           "WeatherFileSource",
                               "CityAlias", "RoomType",  "RoomUse",  "RULoadParam",       "RoomUseSchedule",
                               "TimberingType", "Timbering", "BSCategory", "BSType", "BSCode", "BoundingStructure"};

// The number of tables in the database's schema.
std::string Tables(const PgTestDatabase& pg) {
  return pg.QueryOne("SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema()");
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The shipped data copied into dir/data, with its hourly schedules broken at their last row: the build
// fails on the last table it writes, with every other table already written in its transaction.
fs::path BrokenData(const TempDir& dir) {
  const fs::path data = dir.path() / "data";
  fs::copy(QK_DATA_DIR, data);
  std::ofstream(data / "room_schedules.csv", std::ios::app) << "\"a quoted field never closed\n";
  return data;
}

class QkdbInitPostgres : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pg.Available()) {
      if (std::getenv("QK_PG_REQUIRED")) FAIL() << "PostgreSQL required: " << pg.Why();
      GTEST_SKIP() << pg.Why();
    }
  }

  ToolRun Init(const std::string& options = "", const std::string& data = QK_DATA_DIR, const std::string& env = "") {
    return Qkdb("init --db " + Quoted(pg.UriText()) + " --data " + Quoted(data) + " " + options, env);
  }

  PgTestDatabase pg{PgTestDatabase::Contents::kEmpty};
  TempDir dir;
};

}  // namespace

TEST_F(QkdbInitPostgres, BuildsTheRowsAnSQLiteBuildGives) {
  const std::string file = (dir.path() / "ref.db").string();
  const ToolRun onFile = Qkdb("init --db " + Quoted(file) + " --data " + Quoted(QK_DATA_DIR));
  ASSERT_EQ(onFile.status, 0) << onFile.err;
  const ToolRun onServer = Init();
  ASSERT_EQ(onServer.status, 0) << onServer.err;
  EXPECT_EQ(onServer.err, "");
  // The same report but for its first line, which names the database.
  EXPECT_EQ(onServer.out.substr(0, onServer.out.find('\n')), "Built " + pg.UriText() + " from " + QK_DATA_DIR + ":");
  EXPECT_EQ(onServer.out.substr(onServer.out.find('\n')), onFile.out.substr(onFile.out.find('\n')));

  for (const char* table : kTables) {
    const std::string count = QueryOne(CString::FromUtf8(file), std::string("SELECT COUNT(*) FROM ") + table);
    EXPECT_NE(count, "0") << table;
    EXPECT_EQ(pg.QueryOne(std::string("SELECT COUNT(*) FROM ") + table), count) << table;
  }
  EXPECT_EQ(Tables(pg), "16");
  // The tables beside the library's, row by row with their keys.
  EXPECT_EQ(pg.QueryOne("SELECT string_agg(id || ':' || cid || ':' || alias || ':' || coalesce(kind, ''), '|' ORDER BY id) "
                     "FROM cityalias"),
            QueryOne(CString::FromUtf8(file), "SELECT group_concat(ID || ':' || CId || ':' || Alias || ':' || "
                                              "coalesce(Kind, ''), '|') FROM (SELECT * FROM CityAlias ORDER BY ID)"));
  EXPECT_EQ(pg.QueryOne("SELECT string_agg(id || ':' || ruid || kind || daytype || coalesce(round(h12 * 1000)::bigint::text, "
                     "'-'), '|' ORDER BY id) FROM roomuseschedule"),
            QueryOne(CString::FromUtf8(file), "SELECT group_concat(ID || ':' || RUId || Kind || DayType || "
                                              "coalesce(CAST(round(H12 * 1000) AS INTEGER), '-'), '|') "
                                              "FROM (SELECT * FROM RoomUseSchedule ORDER BY ID)"));

  // What an engineer reads from either is the same.
  for (const std::string command : {"weather 北京 --json", "weather 三亚 --json", "weather Sanya", "rooms --json",
                                    "rooms 客房 --type 旅馆建筑 --schedules --json", "materials --json",
                                    "walls --type ASHRAE外墙 --json", "tree weather", "tree envelope"}) {
    const ToolRun a = Qkdb(command + " --db " + Quoted(file));
    const ToolRun b = Qkdb(command + " --db " + Quoted(pg.UriText()));
    EXPECT_EQ(a.status, 0) << command << ": " << a.err;
    EXPECT_EQ(b.status, 0) << command << ": " << b.err;
    EXPECT_GT(a.out.size(), 100u) << command;
    EXPECT_EQ(b.out, a.out) << command;
  }
}

TEST_F(QkdbInitPostgres, ASecondBuildIsRefusedAndChangesNothing) {
  ASSERT_EQ(Init().status, 0);
  ASSERT_EQ(pg.QueryOne("UPDATE city SET name = '改过的' WHERE id = 1 RETURNING id"), "1");
  const ToolRun again = Init();
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_TRUE(IsOneLine(again.err)) << again.err;
  EXPECT_NE(again.err.find("already has 16 of the 16 reference tables"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("--force"), std::string::npos) << again.err;
  EXPECT_EQ(pg.QueryOne("SELECT name FROM city WHERE id = 1"), "改过的");
  EXPECT_EQ(pg.QueryOne("SELECT COUNT(*) FROM country"), "1");
}

// One table of the schema is enough to refuse: the build would otherwise fail on it halfway.
TEST_F(QkdbInitPostgres, ADatabaseWithOneOfTheTablesIsRefusedToo) {
  ASSERT_EQ(pg.QueryOne("CREATE TABLE weather (kept text); INSERT INTO weather VALUES ('mine'); SELECT 1"), "1");
  const ToolRun run = Init();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find("already has 1 of the 16 reference tables (Weather)"), std::string::npos) << run.err;
  EXPECT_EQ(pg.QueryOne("SELECT kept FROM weather"), "mine");
  EXPECT_EQ(Tables(pg), "1");
}

TEST_F(QkdbInitPostgres, ForceRebuildsTheTables) {
  ASSERT_EQ(Init().status, 0);
  ASSERT_EQ(pg.QueryOne("UPDATE city SET name = '改过的' WHERE id = 1 RETURNING id"), "1");
  ASSERT_EQ(pg.QueryOne("INSERT INTO country (name) VALUES ('多出来的') RETURNING id"), "2");
  const ToolRun forced = Init("--force");
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.err, "");  // no notices of the server ("does not exist, skipping")
  EXPECT_EQ(pg.QueryOne("SELECT name FROM city WHERE id = 1"), "北京");
  EXPECT_EQ(pg.QueryOne("SELECT string_agg(id || name, ',') FROM country"), "1中国");  // keys start again at 1
  EXPECT_EQ(Tables(pg), "16");
  // The identity of the new tables goes on after the rows written: a host's new city gets a new key.
  EXPECT_EQ(pg.QueryOne("INSERT INTO city (pid, name) VALUES (1, '新城') RETURNING id"), "295");
}

TEST_F(QkdbInitPostgres, AFailureHalfwayLeavesAnEmptyDatabaseEmpty) {
  const ToolRun run = Init("", BrokenData(dir).string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find("room_schedules.csv:"), std::string::npos) << run.err;
  EXPECT_EQ(Tables(pg), "0");
  EXPECT_EQ(pg.QueryOne("SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'"), "0");
}

TEST_F(QkdbInitPostgres, AFailureHalfwayOfAForcedRebuildKeepsTheOldTables) {
  ASSERT_EQ(Init().status, 0);
  ASSERT_EQ(pg.QueryOne("UPDATE city SET name = '改过的' WHERE id = 1 RETURNING id"), "1");
  const ToolRun run = Init("--force", BrokenData(dir).string());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_EQ(pg.QueryOne("SELECT name FROM city WHERE id = 1"), "改过的");
  EXPECT_EQ(pg.QueryOne("SELECT COUNT(*) FROM roomuseschedule"), "11850");
  EXPECT_EQ(Tables(pg), "16");
}

// Killed after every row is written but before the commit: the server drops the transaction with the
// connection.
TEST_F(QkdbInitPostgres, AKilledBuildLeavesTheServerAsItWas) {
  const ToolRun killed = Init("", QK_DATA_DIR, "QKDB_KILL_AT=init-loaded ");
  EXPECT_EQ(killed.status, 128 + SIGKILL);  // as the shell reports a process killed
  EXPECT_EQ(killed.out, "");
  EXPECT_EQ(Tables(pg), "0");
  ASSERT_EQ(Init().status, 0);
  ASSERT_EQ(pg.QueryOne("UPDATE city SET name = '改过的' WHERE id = 1 RETURNING id"), "1");
  EXPECT_EQ(Init("--force", QK_DATA_DIR, "QKDB_KILL_AT=init-loaded ").status, 128 + SIGKILL);
  EXPECT_EQ(pg.QueryOne("SELECT name FROM city WHERE id = 1"), "改过的");
  EXPECT_EQ(Tables(pg), "16");
}

// What a database administrator runs: the tables made from "qkdb schema --postgres" (as psql runs a
// script), filled by qkdb init --force.
TEST_F(QkdbInitPostgres, TheSchemaScriptMakesTheTablesOnTheServer) {
  const ToolRun schema = Qkdb("schema --postgres --data " + Quoted(QK_DATA_DIR));
  ASSERT_EQ(schema.status, 0) << schema.err;
  ASSERT_EQ(PgExec(pg.UriText(), schema.out), "");
  EXPECT_EQ(Tables(pg), "16");
  EXPECT_EQ(pg.QueryOne("SELECT data_type FROM information_schema.columns WHERE table_name = 'cityalias' AND "
                     "column_name = 'id'"),
            "integer");
  EXPECT_EQ(Init().status, 1);  // tables there: refused
  ASSERT_EQ(Init("--force").status, 0);
  EXPECT_EQ(pg.QueryOne("SELECT COUNT(*) FROM city"), "294");
  EXPECT_EQ(pg.QueryOne("SELECT COUNT(*) FROM cityalias WHERE alias = 'SANYA'"), "1");  // citext: case ignored
}

TEST(QkdbInitServer, AnUnreachableServerGivesOneLineWithoutThePassword) {
  const ToolRun run =
      Qkdb("init --db 'postgresql://qk:secret@127.0.0.1:1/x?connect_timeout=2' --data '" + std::string(QK_DATA_DIR) + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_EQ(run.err.rfind("qkdb: cannot open postgresql://qk:***@127.0.0.1:1/x", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find("secret"), std::string::npos) << run.err;
}

TEST(QkdbInitServer, AnotherKindOfUriIsRefused) {
  const ToolRun run = Qkdb("init --db mysql://127.0.0.1/x");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
}

TEST(QkdbSchema, PrintsTheSchemaFileAsItStands) {
  const ToolRun run = Qkdb("schema --data '" + std::string(QK_DATA_DIR) + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Slurp(QK_SCHEMA_FILE));
  EXPECT_NE(run.out.find("INTEGER PRIMARY KEY AUTOINCREMENT"), std::string::npos);
}

TEST(QkdbSchema, PostgresPrintsTheServerScript) {
  const ToolRun run = Qkdb("schema --postgres --data '" + std::string(QK_DATA_DIR) + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, tablekit::PostgresSchema(Slurp(QK_SCHEMA_FILE)));
  EXPECT_EQ(run.out.rfind("CREATE EXTENSION IF NOT EXISTS citext;\n", 0), 0u);
  // The column forms rewritten; the comments, which name them, stay as they are.
  EXPECT_EQ(run.out.find("INTEGER PRIMARY KEY AUTOINCREMENT"), std::string::npos);
  EXPECT_NE(run.out.find("ID   integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"), std::string::npos);
  EXPECT_EQ(run.out.find("' COLLATE NOCASE"), std::string::npos);
}

TEST(QkdbSchema, AMissingSchemaFileGivesOneLine) {
  TempDir dir;
  const ToolRun run = Qkdb("schema --data '" + dir.path().string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find("schema.sql"), std::string::npos) << run.err;
}

TEST(QkdbSchema, IsInTheHelp) {
  const ToolRun run = Qkdb("--help");
  EXPECT_NE(run.out.find("schema"), std::string::npos) << run.out;
}
