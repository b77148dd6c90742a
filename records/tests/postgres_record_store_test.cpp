// What the records database adds to the store contract: a server that goes
// away and comes back, a schema the program cannot use, and sign-ins that
// do not take turns on the signed-in student's one row.
#include "records/postgres_record_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "records/postgres_pool.h"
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

// Tables changed under a connection's prepared statements (a schema
// upgraded while a server ran): the call is done again on a fresh
// connection rather than failing.
TEST_F(PostgresStore, TablesChangedUnderItsPreparedStatementsAreNoFailure) {
  postgres::init_schema(*connection_);
  PostgresRecordStore store(url_, "the class database");
  StudentRecord record;
  ASSERT_EQ(sign_in(store, record), 0);
  connection_->exec("ALTER TABLE progress_records ALTER COLUMN record_number TYPE bigint");
  EXPECT_EQ(sign_in(store, record), 0) << store.last_failure().reason;
  EXPECT_EQ(record.record_number, 1);
}

// A class arriving at once: new students' records are numbered one after
// the other with no gap or number twice, and two courses signing in the
// same new names at the same moment make one record, which both get.
TEST_F(PostgresStore, NewStudentsAtOnceGetOneRecordEachNumberedInTurn) {
  postgres::init_schema(*connection_);
  constexpr int courses = 40;
  std::vector<std::unique_ptr<PostgresRecordStore>> stores;
  for (int i = 0; i < courses; ++i) stores.push_back(std::make_unique<PostgresRecordStore>(url_, "the class database"));
  std::vector<StudentRecord> records(courses);
  std::vector<int> codes(courses, -1);
  std::vector<std::thread> threads;
  for (int i = 0; i < courses; ++i)
    threads.emplace_back([&, i] {
      StudentRecordState placement;
      // Courses 2k and 2k+1 sign in the same student.
      codes[static_cast<std::size_t>(i)] = stores[static_cast<std::size_t>(i)]->find_or_add_student(
          "Pupil" + std::to_string(i / 2), "Lee", placement, records[static_cast<std::size_t>(i)]);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(codes, std::vector<int>(courses, 0));
  std::vector<int> numbers;
  for (int i = 0; i < courses; i += 2) {
    EXPECT_EQ(records[static_cast<std::size_t>(i)].record_number, records[static_cast<std::size_t>(i) + 1].record_number)
        << "Pupil" << i / 2;
    numbers.push_back(records[static_cast<std::size_t>(i)].record_number);
  }
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> in_turn(courses / 2);
  std::iota(in_turn.begin(), in_turn.end(), 1);
  EXPECT_EQ(numbers, in_turn);
  EXPECT_EQ(connection_->exec("SELECT count(*) FROM progress_records").integer(0, 0), courses / 2);
}

// The stores of a process (a server's courses) share its connections: many
// at once keep at most pool_connections open, and a store's call from
// within its own callback (a report reading a block's visits) runs on the
// connection of the call it is in.
TEST_F(PostgresStore, TheStoresOfAProcessShareAFewConnections) {
  postgres::init_schema(*connection_);
  const auto sessions = [&] {
    return connection_
        ->exec("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()")
        .integer(0, 0);
  };
  constexpr int courses = 3 * static_cast<int>(postgres::pool_connections);
  std::vector<std::unique_ptr<PostgresRecordStore>> stores;
  for (int i = 0; i < courses; ++i) stores.push_back(std::make_unique<PostgresRecordStore>(url_, "the class database"));
  std::vector<std::thread> threads;
  std::vector<int> codes(courses, -1);
  for (int i = 0; i < courses; ++i)
    threads.emplace_back([&, i] {
      StudentRecordState placement;
      StudentRecord record;
      codes[static_cast<std::size_t>(i)] =
          stores[static_cast<std::size_t>(i)]->find_or_add_student("Student" + std::to_string(i), "Kim", placement,
                                                                   record);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(codes, std::vector<int>(courses, 0));
  EXPECT_LE(sessions(), static_cast<long long>(postgres::pool_connections));
  EXPECT_GE(sessions(), 1);

  ASSERT_EQ(stores[0]->append_visit({"2026-11-02 09:15:00", 1, "Student0", "Kim", 3, 2, 3, 9, 7, 312}), 0);
  // Every connection but one busy elsewhere: the nested call needs none of them.
  const auto pool = postgres::ConnectionPool::of(url_);
  std::vector<ActivityEntry> found;
  std::size_t members = 0;
  int code = -1;
  const std::function<void(std::size_t)> holding = [&](std::size_t busy) {
    if (busy > 0) {
      const postgres::ConnectionPool::Lease lease = pool->lease();
      holding(busy - 1);
      return;
    }
    code = stores[0]->for_each_class_member(
        [&](const ClassMember&) { ++members; },
        [&](const std::vector<StoredName>& names) {
          EXPECT_EQ(stores[0]->read_activity_of(names, {}, [&](const ActivityEntry& e) { found.push_back(e); },
                                                LogCheck::every_line)
                        .error_code,
                    0);
        },
        class_block_members);
  };
  holding(postgres::pool_connections - 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(members, static_cast<std::size_t>(courses));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].last_name, "Student0");
}

// The class is read a block ahead of what is handed on: a call of the
// store from within a member's visit (on the same connection, while the
// next block is being read) is answered, and no member is lost or repeated.
TEST_F(PostgresStore, ACallFromWithinAMembersVisitIsAnsweredWhileTheNextBlockIsRead) {
  postgres::init_schema(*connection_);
  PostgresRecordStore store(url_, "the class database");
  constexpr int students = 7;
  for (int i = 1; i <= students; ++i) {
    StudentRecordState placement;
    StudentRecord record;
    ASSERT_EQ(store.find_or_add_student("Kid" + std::to_string(i), "Lee", placement, record), 0);
  }
  for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
    std::vector<std::string> visited;
    std::vector<std::int32_t> numbers;
    const int code = store.for_each_class_member(
        [&](const ClassMember& member) {
          visited.push_back(member.last_name);
          StudentRecordState placement;
          StudentRecord record;
          EXPECT_EQ(store.read_student(member.last_name, member.first_name, placement, record), 0);
          numbers.push_back(record.record_number);
        },
        {}, block);
    EXPECT_EQ(code, 0) << block;
    std::vector<std::string> expected_names;
    std::vector<std::int32_t> expected_numbers;
    for (int i = 1; i <= students; ++i) {
      expected_names.push_back("Kid" + std::to_string(i));
      expected_numbers.push_back(i);
    }
    EXPECT_EQ(visited, expected_names) << "in blocks of " << block;
    EXPECT_EQ(numbers, expected_numbers) << "in blocks of " << block;
  }
}

}  // namespace
}  // namespace course
