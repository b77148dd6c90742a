#include "records/postgres_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "testing/postgres_test_database.h"

namespace course::postgres {
namespace {

using PostgresSchema = testing::PostgresTest;

bool has_index(Connection& db, const std::string& name) {
  return db.exec("SELECT 1 FROM pg_indexes WHERE indexname = $1", {Parameter::text(name)}).rows() == 1;
}

std::string refusal_of(auto&& call) {
  try {
    call();
  } catch (const DatabaseError& error) {
    return error.what();
  }
  return "";
}

TEST_F(PostgresSchema, InitMakesTheCurrentSchemaOnceEvenFromTwoAtOnce) {
  EXPECT_EQ(stored_schema_version(*connection_), 0);
  EXPECT_NE(refusal_of([&] { require_current_schema(*connection_); }).find("algebra records init"), std::string::npos);
  Connection other = connect();
  SchemaChange first;
  SchemaChange second;
  std::string racing_failure;
  std::thread racing([&] {
    try {
      second = init_schema(other);
    } catch (const DatabaseError& error) {
      racing_failure = error.what();
    }
  });
  std::string failure = refusal_of([&] { first = init_schema(*connection_); });
  racing.join();
  ASSERT_EQ(failure, "");
  ASSERT_EQ(racing_failure, "");
  EXPECT_EQ(first.version_after, current_schema_version);
  EXPECT_EQ(second.version_after, current_schema_version);
  // Exactly one of them made the tables; the other found them made.
  EXPECT_EQ(first.version_before + second.version_before, current_schema_version);
  EXPECT_EQ(stored_schema_version(*connection_), current_schema_version);
  EXPECT_NO_THROW(require_current_schema(*connection_));
  EXPECT_EQ(init_schema(*connection_).version_before, current_schema_version);
}

TEST_F(PostgresSchema, UpgradeFromTheFirstVersionKeepsTheRecordsAndIndexesTheSignIn) {
  Connection& db = *connection_;
  init_schema_at_version(db, 1);
  db.exec(
      "INSERT INTO progress_records SELECT 'STUDENTS.DAT', n, convert_to('Last' || n, 'UTF8'), 'Ann', "
      "convert_to(repeat('0', 144), 'UTF8') FROM generate_series(1, 20000) AS n");
  EXPECT_NE(refusal_of([&] { require_current_schema(db); }).find("algebra records upgrade"), std::string::npos);
  EXPECT_NE(refusal_of([&] { init_schema(db); }).find("algebra records upgrade"), std::string::npos);

  const SchemaChange change = upgrade_schema(db);
  EXPECT_EQ(change.version_before, 1);
  EXPECT_EQ(change.version_after, current_schema_version);
  EXPECT_NO_THROW(require_current_schema(db));
  EXPECT_EQ(db.exec("SELECT count(*) FROM progress_records").integer(0, 0), 20000);
  EXPECT_EQ(upgrade_schema(db).version_before, current_schema_version);  // nothing left to do

  // The sign-in's lookup by name is an index lookup, not a scan of the class.
  db.exec("ANALYZE progress_records");
  const Result plan = db.exec(
      "EXPLAIN SELECT record_number FROM progress_records WHERE progress_file = $1 AND last_name = $2 "
      "AND first_name = $3 ORDER BY record_number LIMIT 1",
      {Parameter::text("STUDENTS.DAT"), Parameter::bytes("Last12345"), Parameter::bytes("Ann")});
  std::string plan_text;
  for (int row = 0; row < plan.rows(); ++row) plan_text += plan.text(row, 0) + "\n";
  EXPECT_NE(plan_text.find("Index"), std::string::npos) << plan_text;
  EXPECT_EQ(plan_text.find("Seq Scan"), std::string::npos) << plan_text;
}

TEST_F(PostgresSchema, AFailedUpgradeLeavesTheFirstVersionWhole) {
  Connection& db = *connection_;
  init_schema_at_version(db, 1);
  // An object in the way of the upgrade's last step.
  db.exec("CREATE TABLE removed_students_by_name (n integer)");
  EXPECT_NE(refusal_of([&] { upgrade_schema(db); }).find("already exists"), std::string::npos);
  EXPECT_EQ(stored_schema_version(db), 1);
  // The steps before it were undone too.
  EXPECT_FALSE(has_index(db, "progress_records_by_name"));
  EXPECT_TRUE(db.exec("SELECT to_regclass('attempts')").is_null(0, 0));
}

TEST_F(PostgresSchema, UpgradeFromTheSecondVersionKeepsTheVisitsAndAddsTheLogs) {
  Connection& db = *connection_;
  init_schema_at_version(db, 2);
  db.exec(
      "INSERT INTO activity_visits (visit_time, record_number, last_name, first_name, unit, lesson, mode, tried, "
      "right_answers, seconds) VALUES ('2026-11-02 09:15:00', 1, 'Lee', 'Ann', 1, 1, 3, 5, 4, 60)");
  const SchemaChange change = upgrade_schema(db);
  EXPECT_EQ(change.version_before, 2);
  EXPECT_EQ(change.version_after, current_schema_version);
  EXPECT_EQ(db.exec("SELECT count(*) FROM activity_visits").integer(0, 0), 1);
  EXPECT_EQ(db.exec("SELECT (SELECT count(*) FROM attempts) + (SELECT count(*) FROM teacher_changes) + "
                    "(SELECT count(*) FROM removed_students)")
                .integer(0, 0),
            0);
}

TEST_F(PostgresSchema, ASchemaNewerThanTheProgramIsRefused) {
  Connection& db = *connection_;
  init_schema(db);
  db.exec("UPDATE schema_version SET version = $1", {Parameter::integer(current_schema_version + 1)});
  const std::string newer = "schema version " + std::to_string(current_schema_version + 1) + ", newer than";
  EXPECT_NE(refusal_of([&] { require_current_schema(db); }).find(newer), std::string::npos);
  EXPECT_NE(refusal_of([&] { init_schema(db); }).find(newer), std::string::npos);
  EXPECT_NE(refusal_of([&] { upgrade_schema(db); }).find(newer), std::string::npos);
  EXPECT_EQ(stored_schema_version(db), current_schema_version + 1);
}

TEST_F(PostgresSchema, UpgradeOfAnEmptyDatabaseSaysToInit) {
  EXPECT_NE(refusal_of([&] { upgrade_schema(*connection_); }).find("algebra records init"), std::string::npos);
  EXPECT_EQ(stored_schema_version(*connection_), 0);
}

}  // namespace
}  // namespace course::postgres
