// `report --attempts` on a small fixture of attempts and visits.
#include <gtest/gtest.h>

#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "teachers/attempts_report.h"
#include "testing/headless_run.h"

namespace menu {
namespace {

// Builds one entry of the attempts log for unit 4, mode 3 and first name Kim, so a test varies
// just the last name, time, lesson and the two answers.
course::AttemptEntry attempt(std::string last, std::string time, int lesson, std::string expected, std::string typed) {
  course::AttemptEntry a;
  a.time = std::move(time);
  a.record_number = 1;
  a.last_name = std::move(last);
  a.first_name = "Kim";
  a.unit = 4;
  a.lesson = lesson;
  a.mode = 3;
  // Compared before the moves below, which may leave both strings empty. "x>3" against "x>=3"
  // counts as wrong, as the texts must match exactly.
  a.right = typed == expected;
  a.expected = {std::move(expected)};
  a.typed = {std::move(typed)};
  return a;
}

TEST(AttemptsReport, MostOftenWrongFirstAndEachStudentsDays) {
  course::testing::ScopedTempDir dir;
  platform::HeadlessConfig config;
  config.data_dir = dir.path;
  platform::HeadlessPlatform files(config);
  course::FileRecordStore store(files);
  for (const course::AttemptEntry& a :
       {attempt("Lee", "2026-12-01 09:00:00", 1, "x>3", "x<3"), attempt("Lee", "2026-12-01 09:01:00", 1, "x>3", "x>3"),
        attempt("Po", "2026-12-02 10:00:00", 1, "-2", "2"), attempt("Po", "2026-12-02 10:01:00", 1, "x>3", "x<3"),
        attempt("Po", "2026-12-02 10:02:00", 1, "x>3", "x>=3")})
    ASSERT_EQ(store.append_attempt(a), 0);
  // Lee alone gets a visit. Its 300 seconds become 0:05:00 in Lee's history line, while Po's line,
  // made from attempts alone, ends in 0:00:00.
  ASSERT_EQ(store.append_visit({.time = "2026-12-01 09:05:00", .record_number = 1, .last_name = "Lee",
                                .first_name = "Kim", .unit = 4, .lesson = 1, .mode = 3, .tried = 2, .right = 1,
                                .seconds = 300}),
            0);
  const AttemptsReport report = attempts_report(store, true);
  EXPECT_EQ(report.error_code, 0);
  // Of the four attempts at x>3 one is right and three are wrong, hence 4,1,3, ahead of -2 with
  // 1,0,1. Among the wrong answers to x>3, x<3 counts 2 across both students and precedes x>=3.
  // The expected -2 carries a leading apostrophe as a formula guard.
  EXPECT_EQ(report.csv, std::string("\xEF\xBB\xBF") + std::string(attempts_report_header) +
                            "problem,,,,4,1,,x>3,,4,1,3,,\r\n"
                            "problem,,,,4,1,,'-2,,1,0,1,,\r\n"
                            "wrong answer,,,,4,1,,'-2,2,1,,,,\r\n"
                            "wrong answer,,,,4,1,,x>3,x<3,2,,,,\r\n"
                            "wrong answer,,,,4,1,,x>3,x>=3,1,,,,\r\n"
                            "history,Lee,Kim,2026-12-01,4,1,3,,,,1,1,1,0:05:00\r\n"
                            "history,Po,Kim,2026-12-02,4,1,3,,,,0,3,0,0:00:00\r\n");
}

}  // namespace
}  // namespace menu
