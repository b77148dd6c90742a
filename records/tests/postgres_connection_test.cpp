#include "records/postgres_connection.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/postgres_test_database.h"

namespace course::postgres {
namespace {

using PostgresConnection = testing::PostgresTest;

TEST_F(PostgresConnection, ParametersCarryEveryByteAndNoSqlInjection) {
  Connection& db = *connection_;
  db.exec("CREATE TABLE t (b bytea, s text, n integer)");
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  const std::string hostile = "'); DROP TABLE t; --";
  db.exec("INSERT INTO t VALUES ($1, $2, $3)",
          {Parameter::bytes(every_byte), Parameter::text(hostile), Parameter::integer(-32768)});
  db.exec("INSERT INTO t VALUES ($1, $2, $3)", {Parameter::null(), Parameter::null(), Parameter::null()});
  const Result rows = db.exec("SELECT b, s, n FROM t ORDER BY n NULLS LAST");
  ASSERT_EQ(rows.rows(), 2);
  EXPECT_EQ(rows.bytes(0, 0), every_byte);
  EXPECT_EQ(rows.text(0, 1), hostile);
  EXPECT_EQ(rows.integer(0, 2), -32768);
  EXPECT_TRUE(rows.is_null(1, 0));
  EXPECT_EQ(db.exec("UPDATE t SET n = 1").affected_rows(), 2);
}

TEST_F(PostgresConnection, FailuresCarryTheServersMessageAndCode) {
  try {
    connection_->exec("SELECT * FROM no_such_table");
    FAIL() << "no error";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.sqlstate(), undefined_table);
    EXPECT_NE(std::string(error.what()).find("relation \"no_such_table\" does not exist"), std::string::npos)
        << error.what();
  }
  // The connection is usable after a refused statement.
  EXPECT_EQ(connection_->exec("SELECT 1").integer(0, 0), 1);
}

TEST_F(PostgresConnection, TransactionRollsBackUnlessCommitted) {
  Connection& db = *connection_;
  db.exec("CREATE TABLE t (n integer)");
  try {
    Transaction transaction(db);
    db.exec("INSERT INTO t VALUES (1)");
    throw DatabaseError("a save failed half way", "");
  } catch (const DatabaseError&) {
  }
  {
    Transaction transaction(db);
    db.exec("INSERT INTO t VALUES (2)");
    transaction.commit();
  }
  const Result rows = db.exec("SELECT n FROM t");
  ASSERT_EQ(rows.rows(), 1);
  EXPECT_EQ(rows.integer(0, 0), 2);
}

TEST(PostgresConnectionFailure, SaysWhyWithoutThePassword) {
  try {
    Connection refused("host=/nonexistent/socket/dir dbname=records user=teacher password=s3cret");
    FAIL() << "connected";
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("cannot connect to the records database: ")) << message;
    EXPECT_NE(message.find("/nonexistent/socket/dir"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace course::postgres
