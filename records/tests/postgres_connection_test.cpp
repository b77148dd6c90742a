/*
 * Exercises the database connection against PostgreSQL: bound parameters, error reports, separate
 * send and receive, transactions and binary copies. The tests that store rows create a table,
 * write through the call under test and read the values back on the same connection, so a
 * connection left in a bad state shows up as well as wrong data. Several of them create a table
 * named t with no check for an old one, so they rely on the fixture's database not having it yet.
 * Failures are expected as DatabaseError, and the connection must answer further statements
 * afterwards.
 */
#include "records/postgres_connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/postgres_test_database.h"

namespace course::postgres {
namespace {

using PostgresConnection = testing::PostgresTest;

TEST_F(PostgresConnection, ParametersCarryEveryByteAndNoSqlInjection) {
  Connection& db = *connection_;
  db.exec("CREATE TABLE t (b bytea, s text, n integer)");
  std::string every_byte;
  // The zero byte and bytes that are not valid UTF-8 are among these, so the value fits a bytea
  // column but not a text one.
  for (int byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  const std::string hostile = "'); DROP TABLE t; --";
  db.exec("INSERT INTO t VALUES ($1, $2, $3)",
          {Parameter::bytes(every_byte), Parameter::text(hostile), Parameter::integer(-32768)});
  db.exec("INSERT INTO t VALUES ($1, $2, $3)", {Parameter::null(), Parameter::null(), Parameter::null()});
  // The order fixes the row numbers used below: -32768 comes first as row 0, the all-null row last
  // as row 1.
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

// A statement sent runs while the caller goes on: whatever runs on the
// connection before its answer is asked for, the answer is its own, and a
// refusal comes with receive().
TEST_F(PostgresConnection, ASentStatementsAnswerComesWithReceiveWhateverRanBetween) {
  Connection& db = *connection_;
  const std::vector<Parameter> rows_upto = {Parameter::integer(50000)};
  struct Case {
    const char* name;
    std::function<void()> between;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"reading in", [&] { for (int i = 0; i < 100; ++i) db.take_in(); }},
      {"another statement", [&] { EXPECT_EQ(db.exec("SELECT 7").integer(0, 0), 7); }},
  };
  for (const Case& c : cases) {
    // The repeated text alone is 5,000,000 bytes, so the answer is large enough to still be
    // arriving while the caller does something else.
    db.send("SELECT n, repeat('x', 100) FROM generate_series(1, $1::integer) AS n", rows_upto);
    c.between();
    const Result rows = db.receive();
    ASSERT_EQ(rows.rows(), 50000) << c.name;
    EXPECT_EQ(rows.integer(49999, 0), 50000) << c.name;
  }
  db.send("SELECT * FROM no_such_table", {});
  // The refusal of the statement sent before must not surface here; it is kept for the receive()
  // that follows.
  EXPECT_EQ(db.exec("SELECT 8").integer(0, 0), 8);
  try {
    db.receive();
    FAIL() << "no error";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.sqlstate(), undefined_table);
  }
  EXPECT_EQ(db.exec("SELECT 1").integer(0, 0), 1);
}

TEST_F(PostgresConnection, TransactionRollsBackUnlessCommitted) {
  Connection& db = *connection_;
  db.exec("CREATE TABLE t (n integer)");
  try {
    // The exception leaves this scope before the handler runs, so the transaction's destructor has
    // already undone the insert of 1 by then.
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

// Rows of every field kind, over several of the copy's pieces (sent
// 256 KiB at a time), with the extremes of each integer and every byte.
TEST_F(PostgresConnection, ACopyStoresEveryRowAsItsValues) {
  Connection& db = *connection_;
  db.exec("CREATE TABLE t (i integer, s smallint, l bigint, b bytea, x text)");
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  // The bytea column alone makes 5000 * 256 = 1,280,000 bytes, which is nearly five pieces of
  // 262,144, so rows also fall across piece boundaries.
  constexpr int rows = 5000;
  {
    CopyIn copy(db, "COPY t (i, s, l, b, x) FROM STDIN (FORMAT binary)");
    for (int n = 0; n < rows; ++n) {
      copy.begin_row(5);
      // Even n store the minimum and odd n store n itself, so i < 0 later selects the 2500 even
      // rows and i = 4999 exactly the last one.
      copy.integer32(n % 2 ? n : -2147483648LL);
      copy.integer16(n % 2 ? -32768 : 32767);
      copy.integer64(n % 2 ? -1 : 9223372036854775807LL);
      copy.bytes(every_byte);
      copy.bytes(n % 2 ? "Müller" : "");
    }
    copy.finish();
  }
  EXPECT_EQ(db.exec("SELECT count(*) FROM t").integer(0, 0), rows);
  const Result first = db.exec("SELECT i, s, l, b, x FROM t WHERE i < 0");
  ASSERT_EQ(first.rows(), rows / 2);
  EXPECT_EQ(first.text(0, 0), "-2147483648");
  EXPECT_EQ(first.text(0, 1), "32767");
  EXPECT_EQ(first.text(0, 2), "9223372036854775807");
  EXPECT_EQ(first.bytes(0, 3), every_byte);
  EXPECT_EQ(first.text(0, 4), "");
  const Result odd = db.exec("SELECT i, s, l, x FROM t WHERE i = 4999");
  ASSERT_EQ(odd.rows(), 1);
  EXPECT_EQ(odd.text(0, 1), "-32768");
  EXPECT_EQ(odd.text(0, 2), "-1");
  EXPECT_EQ(odd.text(0, 3), "Müller");
}

// A copy the server refuses (a check), one given a value out of its
// column's range and one abandoned half way store nothing, and the
// connection goes on.
TEST_F(PostgresConnection, ARefusedOrAbandonedCopyStoresNothing) {
  Connection& db = *connection_;
  db.exec("CREATE TABLE t (n integer CHECK (n < 100), s smallint)");
  // The copy is declared after the transaction and is therefore destroyed first. With finish
  // false, both end unfinished on return, and no exception is expected.
  const auto copy_of = [&](int last_n, long long s, bool finish) {
    Transaction transaction(db);
    CopyIn copy(db, "COPY t (n, s) FROM STDIN (FORMAT binary)");
    for (const int n : {1, 2, last_n}) {
      copy.begin_row(2);
      copy.integer32(n);
      // Only the last row carries s; the rows 1 and 2 before it are valid, so an empty table
      // afterwards shows that they were dropped too.
      copy.integer16(n == last_n ? s : 0);
    }
    if (!finish) return;
    copy.finish();
    transaction.commit();
  };
  // 100 is the first value the check n < 100 refuses, and 32768 below is one more than a smallint
  // holds.
  EXPECT_THROW(copy_of(100, 0, true), DatabaseError);
  EXPECT_THROW(copy_of(3, 32768, true), DatabaseError);
  copy_of(3, 0, false);
  EXPECT_EQ(db.exec("SELECT count(*) FROM t").integer(0, 0), 0);
  EXPECT_THROW(CopyIn(db, "COPY no_such_table (n) FROM STDIN (FORMAT binary)"), DatabaseError);
  copy_of(3, -32768, true);
  // The sum 1 + 2 + 3 = 6 shows that only this last copy's rows were stored.
  EXPECT_EQ(db.exec("SELECT sum(n), min(s) FROM t").text(0, 0), "6");
}

TEST(PostgresConnectionFailure, SaysWhyWithoutThePassword) {
  try {
    // A host that begins with a slash names a socket directory, so this attempt fails without any
    // server or network.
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
