// What the records database adds to the store contract: a server that goes
// away and comes back, a schema the program cannot use, and sign-ins that
// do not take turns on the signed-in student's one row.
#include "records/postgres_record_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/errors.h"
#include "records/postgres_schema.h"
#include "testing/postgres_test_database.h"

namespace course {
namespace {

using postgres::Parameter;

class PostgresStore : public testing::PostgresTest {
 protected:
  int sign_in(RecordStore& store, StudentRecord& record) {
    StudentRecordState placement;
    return store.find_or_add_student("Smith", "Mary", placement, record);
  }
};

TEST_F(PostgresStore, ALostConnectionIsMadeAgainAndAnUnreachableServerIsNotReady) {
  postgres::init_schema(*connection_);
  PostgresRecordStore store(url_, "the class database");
  StudentRecord record;
  ASSERT_EQ(sign_in(store, record), 0);
  // The server ends the store's idle session (a restart, an administrator):
  // the next call connects again at once.
  connection_->exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
      "AND pid <> pg_backend_pid()");
  EXPECT_EQ(sign_in(store, record), 0);
  EXPECT_EQ(record.record_number, 1);

  PostgresRecordStore away("postgresql:///nothing?host=/nonexistent-socket-dir", "the class database");
  EXPECT_EQ(sign_in(away, record), platform::error::disk_not_ready);
  EXPECT_EQ(away.last_failure().path, "the class database");
  EXPECT_FALSE(away.last_failure().reason.empty());
}

TEST_F(PostgresStore, ASchemaItCannotUseIsNeverTouched) {
  struct Case {
    int version;  // 0: no schema
    const char* says;
  };
  for (const Case c : {Case{0, "algebra records init"}, Case{1, "algebra records upgrade"},
                       Case{postgres::current_schema_version + 1, "newer than this program's"}}) {
    SCOPED_TRACE(c.version);
    const std::string url = cluster_->new_database_url();
    postgres::Connection db(url);
    if (c.version == 1) postgres::init_schema_at_version(db, 1);
    if (c.version > postgres::current_schema_version) {
      postgres::init_schema(db);
      db.exec("UPDATE schema_version SET version = $1", {Parameter::integer(c.version)});
    }
    PostgresRecordStore store(url, "the class database");
    StudentRecord record;
    EXPECT_EQ(sign_in(store, record), platform::error::device_io);
    EXPECT_NE(store.last_failure().reason.find(c.says), std::string::npos) << store.last_failure().reason;
    EXPECT_EQ(postgres::stored_schema_version(db), c.version);
    if (c.version != 0) {
      EXPECT_EQ(db.exec("SELECT count(*) FROM progress_records").integer(0, 0), 0);
    }
  }
}

// A sign-in while another holds the signed-in row (its transaction still
// open) goes on at once and leaves the row to it; the first sign-in of a
// database makes the row, and the next one alone writes it.
TEST_F(PostgresStore, ASignInDoesNotWaitForAnotherWritingTheSignedInStudent) {
  postgres::init_schema(*connection_);
  PostgresRecordStore store(url_, "the class database");
  StudentRecord record;
  ASSERT_EQ(sign_in(store, record), 0);
  const auto signed_in = [&] {
    std::vector<StoredName> names;
    EXPECT_EQ(store.signed_in_students(names), 0);
    return names;
  };
  EXPECT_EQ(signed_in(), (std::vector<StoredName>{{"Smith", "Mary"}}));

  postgres::Connection other = connect();
  {
    postgres::Transaction holding(other);
    other.exec("UPDATE signed_in_student SET last_name = $1, first_name = $2",
               {Parameter::bytes("Novak"), Parameter::bytes("Ana")});
    StudentRecordState placement;
    auto signing_in = std::async(std::launch::async,
                                 [&] { return store.find_or_add_student("Lee", "Kim", placement, record); });
    const bool waited = signing_in.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    holding.commit();
    EXPECT_FALSE(waited) << "the sign-in waited for the other's row";
    EXPECT_EQ(signing_in.get(), 0);
  }
  EXPECT_EQ(record.record_number, 2);
  EXPECT_EQ(signed_in(), (std::vector<StoredName>{{"Novak", "Ana"}}));
  ASSERT_EQ(sign_in(store, record), 0);
  EXPECT_EQ(signed_in(), (std::vector<StoredName>{{"Smith", "Mary"}}));
}

}  // namespace
}  // namespace course
