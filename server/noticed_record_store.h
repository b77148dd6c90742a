// A course's records as its page and the class see them: the store's
// answers to the course's own calls (sign-in, save, activity log) are shown
// to the ServerPlatform, which tells the page while a records database
// cannot be reached that the work is kept and will be stored, and takes
// that back once a call succeeds (the data directory's files need no
// telling: their steps go through the platform already); and each save
// that succeeded is told to the class (the teacher's report follows it).
#pragma once

#include <functional>
#include <memory>

#include "platform/backends/server/server_platform.h"
#include "shared/record_store.h"

namespace classroom {

class NoticedRecordStore final : public course::RecordStore {
 public:
  // `page_side` (none: the page is told nothing) outlives the store;
  // `saved` (may be empty) runs after each save that succeeded.
  NoticedRecordStore(std::unique_ptr<course::RecordStore> store, platform::ServerPlatform* page_side,
                     std::function<void()> saved)
      : store_(std::move(store)), page_side_(page_side), saved_(std::move(saved)) {}

  int find_or_add_student(std::string_view last_name, std::string_view first_name,
                          course::StudentRecordState& placement, course::StudentRecord& record) override {
    return seen(store_->find_or_add_student(last_name, first_name, placement, record));
  }
  int read_student(std::string_view last_name, std::string_view first_name, course::StudentRecordState& placement,
                   course::StudentRecord& record) override {
    return seen(store_->read_student(last_name, first_name, placement, record));
  }
  int save_progress(const course::ProgressSave& save, course::StudentRecordState& placement,
                    std::int32_t& record_number) override {
    const int code = seen(store_->save_progress(save, placement, record_number));
    if (code == 0 && saved_) saved_();
    return code;
  }
  int append_visit(const course::ActivityEntry& entry) override { return seen(store_->append_visit(entry)); }

  // The teachers' calls, which a course does not make, pass unseen.
  int for_each_class_member(const course::ClassVisit& visit, const course::ClassBlockStart& block_start,
                            std::size_t block_members) override {
    return store_->for_each_class_member(visit, block_start, block_members);
  }
  course::ActivityLogReading read_activity_log(const course::VisitWanted& wanted, const course::ActivityFound& found,
                                               course::LogCheck check) override {
    return store_->read_activity_log(wanted, found, check);
  }
  course::ActivityLogReading read_activity_of(const std::vector<course::StoredName>& names,
                                              const course::VisitWanted& wanted, const course::ActivityFound& found,
                                              course::LogCheck check) override {
    return store_->read_activity_of(names, wanted, found, check);
  }
  int list_roster_classes(std::vector<course::RosterClass>& classes) override {
    return store_->list_roster_classes(classes);
  }
  int append_attempt(const course::AttemptEntry& entry) override { return store_->append_attempt(entry); }
  course::AttemptsLogReading read_attempts(const course::AttemptFound& found) override {
    return store_->read_attempts(found);
  }
  int add_students(const std::vector<course::NewStudent>& students, std::vector<std::size_t>& taken) override {
    return store_->add_students(students, taken);
  }
  int rename_student(const course::StoredName& from, const course::StoredName& to,
                     course::ChangeRefusal& refused) override {
    return store_->rename_student(from, to, refused);
  }
  int change_progress(const course::StoredName& names, const course::ProgressChange& change, std::string& before,
                      std::string& after, course::ChangeRefusal& refused) override {
    return store_->change_progress(names, change, before, after, refused);
  }
  int remove_student(const course::StoredName& names, course::ChangeRefusal& refused) override {
    return store_->remove_student(names, refused);
  }
  int restore_student(const course::StoredName& names, course::ChangeRefusal& refused) override {
    return store_->restore_student(names, refused);
  }
  int list_removed_students(std::vector<course::StoredName>& removed) override {
    return store_->list_removed_students(removed);
  }
  int signed_in_students(std::vector<course::StoredName>& names) override {
    return store_->signed_in_students(names);
  }
  int append_change(const course::ChangeEntry& entry) override { return store_->append_change(entry); }
  course::ChangeLogReading read_changes(const course::ChangeFound& found) override {
    return store_->read_changes(found);
  }
  platform::FailureDetail last_failure() const override { return store_->last_failure(); }

 private:
  int seen(int code) {
    if (page_side_ != nullptr) page_side_->records_store_answered(code);
    return code;
  }
  std::unique_ptr<course::RecordStore> store_;
  platform::ServerPlatform* const page_side_;
  const std::function<void()> saved_;
};

}  // namespace classroom
