#include "server/classroom.h"

#include <sodium.h>

#include <array>
#include <utility>

#include "menu/close_save.h"
#include "records/open_record_store.h"
#include "records/records_location.h"
#include "runner/course_runner.h"
#include "server/noticed_record_store.h"
#include "shared/course_catalogue.h"
#include "shared/messages.h"
#include "shell/progress.h"

namespace classroom {

// Sixteen random bytes become 32 hex digits; the 33rd char is for the closing NUL that
// sodium_bin2hex() writes.
std::string random_token() {
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::array<char, 2 * 16 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  return std::string(hex.data());
}

CourseSession::CourseSession(const ClassroomConfig& config, std::shared_ptr<platform::StudentPage> page,
                             std::function<void()> saved, course::Language language)
    : platform_(config.course),
      shared_(std::make_unique<course::SharedState>()),
      records_(course::open_record_store(platform_, config.records)) {
  shared_->language = language;
  // The page hears of a records database out of reach (the files' faults
  // reach it through the platform); the class hears of every save.
  records_ = std::make_unique<NoticedRecordStore>(
      std::move(records_), course::names_records_database(config.records) ? &platform_ : nullptr, std::move(saved));
  // Attached before the course starts: its waits count the grace period
  // only from a loss.
  platform_.attach(std::move(page));
  status_.connected = true;
  status_.watch_id = random_token();
  platform_.set_checkpoint([this] {
    const course::CatalogueRow* row = course::find_catalogue_row(platform_.program_name());
    if (row == nullptr || row->kind != course::ProgramKind::unit) return true;
    // Stored as closing the window stores it; false when nobody is signed
    // in yet (nothing to store) counts as stored.
    return menu::store_progress_on_close(platform_, *shared_, *records_) || shared_->student_first_name.empty() ||
           shared_->student_record_number < 1;
  });
  platform_.set_wait_observer([this] { publish_status(); });
  // The page's notices follow the student's course language.
  platform_.set_notice_words([this](std::string_view english) {
    return std::string(course::tr_utf8(shared_->language, english));
  });
  thread_ = std::thread([this, start = config.start_program] { run(start); });
}

CourseSession::~CourseSession() { stop_and_join(); }

void CourseSession::run(std::string start_program) {
  course::run_course(platform_, *shared_, *records_, start_program,
                     [this](platform::Platform& platform, course::SharedState& shared, course::RecordStore& store) {
                       if (platform_.typed_since_checkpoint()) course::store_progress_on_quit(platform, shared, store);
                     });
  ended_ = true;
  platform_.tell_page("ended");
  platform_.release_page();
}

void CourseSession::attach(std::shared_ptr<platform::StudentPage> page) {
  const platform::StudentPage* taking = page.get();
  // The tab that had the course is told at once and closes, so that it
  // holds no socket for a course it cannot type into.
  if (auto replaced = platform_.attach(std::move(page)); replaced != nullptr && replaced.get() != taking)
    replaced->send_text("taken");
  std::lock_guard lock(status_mutex_);
  status_.connected = true;
}

void CourseSession::detach(const platform::StudentPage* page) {
  // False for a page that no longer has the course, as when another one resumed it; its late
  // goodbye must not mark the student as disconnected.
  if (!platform_.detach(page)) return;
  std::lock_guard lock(status_mutex_);
  status_.connected = false;
}

void CourseSession::stop_and_join() {
  platform_.stop();
  std::lock_guard lock(join_mutex_);
  if (thread_.joinable()) thread_.join();
}

void CourseSession::publish_status() {
  // The running counts as the unit keeps them in memory (stored when the
  // student leaves the unit): the latest Practice run of the lesson, or the
  // unit test's items so far and their right answers.
  int tried = 0;
  int right = 0;
  const course::CatalogueRow* row = course::find_catalogue_row(platform_.program_name());
  const int lesson = platform_.lesson();
  if (row != nullptr && row->kind == course::ProgramKind::unit && lesson >= 1 && lesson <= 4) {
    const auto& counts = shared_->progress[static_cast<std::size_t>(row->slot)];
    if (platform_.mode() == 3) {
      tried = counts[static_cast<std::size_t>(lesson)][course::field_practice_tried];
      right = counts[static_cast<std::size_t>(lesson)][course::field_practice_correct];
    } else if (platform_.mode() == 4) {
      tried = platform_.test_items_posed();
      right = shell::test_correct_total(shared_->progress, row->slot);
    }
  }
  std::lock_guard lock(status_mutex_);
  status_.first_name = shared_->student_first_name;
  status_.last_name = shared_->student_last_name;
  status_.program = platform_.program_name();
  status_.lesson = lesson;
  status_.mode = platform_.mode();
  status_.tried = tried;
  status_.right = right;
  status_.wrong_in_a_row = platform_.wrong_in_a_row();
  status_.in_answer = platform_.in_answer();
}

StudentStatus CourseSession::status() {
  StudentStatus out;
  {
    std::lock_guard lock(status_mutex_);
    out = status_;
  }
  out.seconds_since_key = platform_.seconds_since_key();
  return out;
}

Classroom::Classroom(ClassroomConfig config) : config_(std::move(config)) {
  // Every course of the class queues for the record files together.
  if (config_.course.record_locks == nullptr) config_.course.record_locks = std::make_shared<platform::RecordLockQueue>();
}

Classroom::~Classroom() { stop_all(); }

void Classroom::forget_ended() {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second->ended()) {
      it->second->stop_and_join();
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<CourseSession> Classroom::start_course(std::shared_ptr<platform::StudentPage> page,
                                                       std::string& token, course::Language language) {
  std::lock_guard lock(mutex_);
  forget_ended();
  if (stopped_ || sessions_.size() >= config_.max_students) return nullptr;
  token = random_token();
  auto session = std::make_shared<CourseSession>(config_, std::move(page), [this] { ++saves_; }, language);
  sessions_.emplace(token, session);
  return session;
}

std::shared_ptr<CourseSession> Classroom::resume_course(const std::string& token,
                                                        std::shared_ptr<platform::StudentPage> page) {
  std::lock_guard lock(mutex_);
  forget_ended();
  if (stopped_) return nullptr;
  const auto found = sessions_.find(token);
  if (found == sessions_.end()) return nullptr;
  found->second->attach(std::move(page));
  return found->second;
}

std::vector<StudentStatus> Classroom::students() {
  std::lock_guard lock(mutex_);
  forget_ended();
  std::vector<StudentStatus> out;
  for (const auto& [token, session] : sessions_) out.push_back(session->status());
  return out;
}

std::shared_ptr<CourseSession> Classroom::watched_course(const std::string& watch_id) {
  std::lock_guard lock(mutex_);
  forget_ended();
  if (stopped_ || watch_id.empty()) return nullptr;
  for (const auto& [token, session] : sessions_)
    if (session->status().watch_id == watch_id) return session;
  return nullptr;
}

void Classroom::end_courses_of(const course::StoredName& names) {
  std::vector<std::shared_ptr<CourseSession>> ending;
  {
    std::lock_guard lock(mutex_);
    forget_ended();
    for (const auto& [token, session] : sessions_) {
      const StudentStatus student = session->status();
      if (!student.first_name.empty() && stored_names(student) == names) ending.push_back(session);
    }
  }
  // All told first, as stop_all does, then each waited for.
  for (const auto& session : ending) session->request_stop();
  for (const auto& session : ending) session->stop_and_join();
}

std::size_t Classroom::running() {
  std::lock_guard lock(mutex_);
  forget_ended();
  return sessions_.size();
}

void Classroom::stop_all() {
  std::map<std::string, std::shared_ptr<CourseSession>> sessions;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    // Taken out of the shared map, so that the joins below run without mutex_ and other calls are
    // not held up. A second call, such as the destructor's after an explicit stop, finds the map
    // empty.
    sessions.swap(sessions_);
  }
  // Every course is told first, so they all store their work at once.
  for (const auto& [token, session] : sessions) session->request_stop();
  for (const auto& [token, session] : sessions) session->stop_and_join();
}

}  // namespace classroom
