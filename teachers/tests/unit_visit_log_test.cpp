// A visit to a unit as the course logs it and the class report shows it:
// the line the save appends after a real Practice run, and the report's
// last activity and time spent from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>

#include "runner/course_runner.h"
#include "teachers/class_report.h"
#include "testing/menu_fixtures.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "testing/student_driver.h"
#include "testing/headless_run.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

// What one run leaves behind: the activity log as read back from the data directory, and the run's
// trace, whose times the log line is checked against.
struct Visit {
  std::vector<course::ActivityEntry> log;
  std::vector<std::string> trace;
};

// Ann Lee signs in on volume 1, runs three Practice problems of Real
// Numbers lesson 1 (right, wrong, right), leaves the unit and the course.
Visit practice_visit(const fs::path& dir, long long day) {
  course::testing::StudentDriver student;
  // After the name come unit 1, lesson 1 and 3 for Practice; the two <Right> keys move on to the
  // second and third problem, and the remaining keys lead out.
  student.plan({"ann", "<Enter>", "lee", "<Enter>", "1", "1", "3", "<Right>", "<Right>", "<Left>", "4", "6", "5"});
  // Problems are numbered from 0 here, so only the second is answered wrongly.
  student.answer_policy([](int problem) { return problem != 1; });
  platform::HeadlessConfig config;
  config.data_dir = dir;
  config.more_keys = student.keys();
  config.trace_in_memory = true;
  // Days since 1970-01-01, which fixes the date the log line is stamped with.
  config.clock_date_day = day;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  course::SharedState shared;
  course::FileRecordStore store(platform);
  EXPECT_EQ(course::run_course(platform, shared, store, "TAMRI1", {}), 0);
  Visit visit{.log = {}, .trace = platform.trace_lines()};
  // Reads the whole log in the directory, so a second visit to the same directory returns the
  // earlier entries too, with its own entry last.
  course::read_activity_log(platform, [&](const course::ActivityEntry& entry) { visit.log.push_back(entry); });
  return visit;
}

double trace_seconds(const std::string& line) { return std::stod(course::testing::trace_field(line, "t")); }

TEST(UnitVisitLog, APracticeRunIsOneLineWithItsCountsAndTime) {
  const fs::path dir = course::testing::make_temp_dir();
  const Visit visit = practice_visit(dir, 20807);  // 2026-12-20
  ASSERT_EQ(visit.log.size(), 1u);
  const course::ActivityEntry& line = visit.log.front();
  EXPECT_EQ(line.record_number, 1);
  EXPECT_EQ(line.last_name, "Lee");
  EXPECT_EQ(line.first_name, "Ann");
  EXPECT_EQ(std::tie(line.unit, line.lesson, line.mode, line.tried, line.right), std::make_tuple(1, 1, 3, 3, 2));

  // Seconds on the course's clock from the unit's start to the save.
  double unit_started = -1, logged = -1;
  // Sign-in and menu time come before the unit's program event and so are left out of the visit's
  // length.
  for (const std::string& event : visit.trace) {
    if (course::testing::trace_event(event) == "program" &&
        (event.find("TAMRI11") != std::string::npos || event.find("tamri11") != std::string::npos))
      unit_started = trace_seconds(event);
    if (course::testing::trace_event(event) == "activity-log") logged = trace_seconds(event);
  }
  // The -1 start value remains if no event for the unit was traced; a missing log event is caught
  // by the next check, as the difference is then negative.
  ASSERT_GE(unit_started, 0);
  EXPECT_GT(logged - unit_started, 2.0) << "the run's pauses take virtual time";
  EXPECT_EQ(line.seconds, std::llround(logged - unit_started));
  // The course's clock starts at 10:00:00, which is 36000 seconds into the day. A save at 75.4
  // seconds gives 36075, which prints as 10:01:15.
  const int clock = 36000 + static_cast<int>(std::llround(logged));
  char expected_time[32];
  std::snprintf(expected_time, sizeof expected_time, "2026-12-20 %02d:%02d:%02d", clock / 3600, clock / 60 % 60,
                clock % 60);
  EXPECT_EQ(line.time, expected_time);
  fs::remove_all(dir);
}

TEST(UnitVisitLog, TheReportShowsLastActivityAndTimeSpentAndFiltersBySince) {
  const fs::path dir = course::testing::make_temp_dir();
  practice_visit(dir, 20800);  // 2026-12-13
  const Visit second = practice_visit(dir, 20807);
  // Adds a student who has a progress record but no log line, to show how the report treats
  // someone without activity.
  testing::write_file(dir / "STUDENTS.DAT",
                      testing::read_file(dir / "STUDENTS.DAT") + testing::progress_record("Idle", "Ida"));

  platform::HeadlessConfig config;
  config.data_dir = dir;
  platform::HeadlessPlatform platform(config);
  course::FileRecordStore store(platform);
  const MemberSource members = class_members_of(store);
  const VisitSource visits = [&](const course::VisitWanted& wanted,
                                 const std::function<void(const course::ActivityEntry&)>& found) {
    course::read_activity_log(platform, wanted, found);
  };
  const auto report = [&](const std::string& since) {
    ClassReportOptions options;
    options.since = since;
    std::string csv;
    write_class_report(members, visits, options, [&](std::string_view text) { csv += text; });
    return csv;
  };

  const std::string all = report("");
  // Both visits press the same keys in virtual time, so they last equally long and the total is
  // twice the last one.
  const long long seconds = 2 * second.log.back().seconds;
  const std::string spent = duration_text(seconds);
  const std::string last = second.log.back().time;
  // The first date and duration belong to the unit, the second pair to the student over all units.
  // They agree here because only one unit was visited.
  EXPECT_NE(all.find("Lee,Ann,1,Real Numbers,Add/Subtract Integers,3,2,0,worked on," + last + "," + spent + "," + last +
                     "," + spent + "\r\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Lee,Ann,1,Variables,Combining Like Terms,0,0,0,not tried,,," + last + "," + spent + "\r\n"),
            std::string::npos)
      << "a unit not visited has no activity of its own";
  EXPECT_NE(all.find("Idle,Ida,1,Real Numbers,Add/Subtract Integers,0,0,0,not tried,,,,\r\n"), std::string::npos);

  // This day falls between the visits of 13 and 20 December, so only the later one is counted.
  const std::string recent = report("2026-12-14");
  EXPECT_EQ(recent.find("Idle,Ida"), std::string::npos) << "no work since the day";
  EXPECT_NE(recent.find("Lee,Ann,1,Real Numbers,Add/Subtract Integers,3,2,0,worked on," + last + "," +
                        duration_text(seconds / 2)),
            std::string::npos)
      << "only the visit since the day counts";
  // The day after the last visit leaves Ann out of the report as well.
  EXPECT_EQ(report("2026-12-21").find("Lee,Ann"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace menu
