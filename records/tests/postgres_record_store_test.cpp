// What the records database adds to the store contract: a server that goes
// away and comes back, and a schema the program cannot use.
#include "records/postgres_record_store.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace course
