// The record store contract for the records database: each store with a
// connection of its own to one database of the test cluster, as the
// courses of a classroom or of two desktops have them.
#include <memory>

#include "records/postgres_record_store.h"
#include "records/postgres_schema.h"
#include "records/record_rows.h"
#include "testing/postgres_cluster.h"
#include "testing/record_store_contract.h"

namespace course::contract {
namespace {

using postgres::Connection;
using postgres::Parameter;

class DatabaseWorld final : public RecordWorld {
 public:
  explicit DatabaseWorld(testing::PostgresCluster& cluster) : url_(cluster.new_database_url()), teacher_(url_) {
    postgres::init_schema(teacher_);
  }

  std::unique_ptr<RecordStore> open_store() override {
    return std::make_unique<PostgresRecordStore>(url_, "the test database");
  }
  std::unique_ptr<RecordStore> open_failing_store(int code, int count) override {
    return std::make_unique<PostgresRecordStore>(url_, "the test database", InjectedWriteFailures{code, count});
  }

  void put_roster(const std::vector<RosterLine>& lines) override {
    teacher_.exec("DELETE FROM roster_entries");
    std::int32_t number = 0;
    for (const RosterLine& line : lines) {
      insert_roster_row(teacher_, ++number,
                        {line.last_name, line.first_name, line.class_name,
                         static_cast<std::int16_t>(line.threshold_hundredths), ' '});
    }
  }
  // A course that dies in the middle of adding a record or a visit: its
  // connection ends with the transaction open, which the server undoes.
  void cut_class_records(std::string_view class_name) override {
    Connection dying(url_);
    dying.exec("BEGIN");
    insert_progress_row(dying, class_name, 1000, {"Cut", "Short", std::string(144, '9')});
  }
  void cut_activity_log() override {
    Connection dying(url_);
    dying.exec("BEGIN");
    insert_visit(dying, {"2026-12-20 16:40:12", 3, "Cut", "Short", 1, 1, 3, 1, 1, 1});
  }
  void cut_attempts_log() override {
    Connection dying(url_);
    dying.exec("BEGIN");
    insert_attempt_line(dying, "Cut", "Short", "2026-12-20 16:40:12\t3\tCut\tShort\t1\t1\t3\t\t1\t1\tright.");
  }

 private:
  std::string url_;
  Connection teacher_;
};

std::unique_ptr<RecordWorld> make_database_world() {
  std::string missing;
  testing::PostgresCluster* cluster = testing::PostgresCluster::shared(&missing);
  if (cluster == nullptr) return nullptr;
  return std::make_unique<DatabaseWorld>(*cluster);
}

INSTANTIATE_TEST_SUITE_P(PostgresRecordStore, RecordStoreContract, ::testing::Values(&make_database_world),
                         [](const auto&) { return std::string("RecordsDatabase"); });

}  // namespace
}  // namespace course::contract
