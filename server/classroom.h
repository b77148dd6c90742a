// The courses of a classroom server: one per student, each on its own
// thread over its own ServerPlatform, all on one data directory. A course
// outlives a lost connection for the grace period, so a page that comes
// back (with the course's token) finds it where it was.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/server/server_platform.h"
#include "shared/messages.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"
#include "teachers/class_status.h"

namespace classroom {

struct ClassroomConfig {
  platform::ServerCourseConfig course;  // data directory, seed, grace, key rate
  std::string records;  // --records: a records database's location ("": the data directory's files)
  std::string start_program = "TAMRI2";
  std::size_t max_students = 40;
};

class CourseSession {
 public:
  // `saved` runs (on the course's thread) after each save of the student's work.
  CourseSession(const ClassroomConfig& config, std::shared_ptr<platform::StudentPage> page,
                std::function<void()> saved, course::Language language = course::Language::english);
  ~CourseSession();
  CourseSession(const CourseSession&) = delete;
  CourseSession& operator=(const CourseSession&) = delete;

  platform::KeyVerdict type_key(const platform::StudentPage* page, std::string_view name) {
    return platform_.type_key(page, name);
  }
  // Asks the course to end (its work stored) at its next wait.
  void request_stop() { platform_.stop(); }
  void attach(std::shared_ptr<platform::StudentPage> page);
  void detach(const platform::StudentPage* page);
  // Ends the course (its work stored) at its next wait and waits for it.
  void stop_and_join();
  bool ended() const { return ended_; }
  StudentStatus status();
  // A teacher's read-only view of the screen (ServerPlatform::add_watcher).
  void add_watcher(std::shared_ptr<platform::StudentPage> watcher) { platform_.add_watcher(std::move(watcher)); }
  void remove_watcher(const platform::StudentPage* watcher) { platform_.remove_watcher(watcher); }

 private:
  void run(std::string start_program);
  void publish_status();

  platform::ServerPlatform platform_;
  std::unique_ptr<course::SharedState> shared_;
  std::unique_ptr<course::RecordStore> records_;  // over platform_, whose lock queue the class shares
  std::mutex status_mutex_;
  StudentStatus status_;  // its watch_id fixed at the start
  std::atomic<bool> ended_{false};
  std::mutex join_mutex_;  // the class and a teacher's change may both wait for the end
  std::thread thread_;
};

class Classroom {
 public:
  explicit Classroom(ClassroomConfig config);
  ~Classroom();

  // A new course for `page`, in `language`; nothing when the class is full.
  // `token` is what the page gives to come back to it.
  std::shared_ptr<CourseSession> start_course(std::shared_ptr<platform::StudentPage> page, std::string& token,
                                              course::Language language = course::Language::english);
  // The course of `token` taken up by `page`; nothing when there is none
  // (unknown, ended, or the server stops).
  std::shared_ptr<CourseSession> resume_course(const std::string& token, std::shared_ptr<platform::StudentPage> page);
  std::vector<StudentStatus> students();
  // The course a teacher watches by its status's watch_id; nothing when
  // there is none (unknown or ended).
  std::shared_ptr<CourseSession> watched_course(const std::string& watch_id);
  // Ends every course in which `names` are signed in now, each storing
  // the work it holds first, and waits for them (a teacher's change to the
  // student goes after it).
  void end_courses_of(const course::StoredName& names);
  // How many times a course of the class stored a student's work (leaving
  // a unit, signing out, a lost page): a change tells that the class
  // report has changed.
  std::uint64_t saves() const { return saves_; }
  // Courses running now (with those waiting for a lost page).
  std::size_t running();
  // Ends every course, storing each running unit's work, and waits for
  // them; no course starts afterwards.
  void stop_all();

 private:
  // Joins and forgets the courses that ended. Called with the lock held.
  void forget_ended();

  ClassroomConfig config_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<CourseSession>> sessions_;
  bool stopped_ = false;
  std::atomic<std::uint64_t> saves_{0};
};

// A fresh unguessable token (128 random bits, hex).
std::string random_token();

}  // namespace classroom
