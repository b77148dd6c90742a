// The whole course in this process, as a student meets a unit: from a
// start-up or volume menu program, on a headless platform with a data
// directory of its own, the keys typed by a scripted student from a plan
// (after an optional key script), and what the run left behind: the
// trace and the student's record on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runner/course_runner.h"
#include "platform/backends/headless/headless_platform.h"
#include "records/open_record_store.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "shared/shared_state.h"
#include "testing/student_driver.h"
#include "testing/headless_run.h"
#include "testing/unit_fixtures.h"

namespace course::testing {

struct CourseRun {
  explicit CourseRun(std::vector<std::string> plan, std::uint32_t seed = 5, std::vector<std::string> failures = {},
                     std::string key_script = {}) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.seed = seed;
    config.trace_in_memory = true;
    config.failures = std::move(failures);
    config.key_script = std::move(key_script);
    config.more_keys = student.keys();
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    records = course::open_record_store(*platform);
    student.attach(*platform);
    student.plan(std::move(plan));
  }
  // Runs the course from `start` until the plan is used up; its exit status.
  int run(std::string_view start = "TAMRI2", const course::QuitHook& on_quit = course::store_progress_on_quit) {
    return course::run_course(*platform, *shared, *records, start, on_quit);
  }
  std::vector<std::string> events(const std::string& event) const { return events_of(platform->trace_lines(), event); }
  // The "name" of every event `event` ("program", "handover"), in order.
  std::vector<std::string> names(const std::string& event) const { return fields_of(events(event), "name"); }
  // STUDENTS.DAT as the run left it.
  std::string stored_record() const { return read_file(dir / "STUDENTS.DAT"); }
  // The progress of the first student record (all zero when there is none).
  course::ProgressMatrix stored_progress() const {
    const std::string record = stored_record();
    const std::vector<std::uint8_t> bytes(record.begin(), record.end());
    course::ProgressMatrix progress{};
    if (bytes.size() >= course::progress_record_size)
      course::decode_progress(course::progress_digits_of({bytes.data(), course::progress_record_size}), progress);
    return progress;
  }
  int pixel(int x, int y) const { return platform->display().pixels().pixel(x, y); }

  std::filesystem::path dir = make_temp_dir();
  StudentDriver student;
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<course::RecordStore> records;
  std::unique_ptr<course::SharedState> shared = std::make_unique<course::SharedState>();
};

}  // namespace course::testing
