// The volume menus run through the whole course on the headless backend:
// sign-in, lookup, the contents keys, the report on screen and printer, the
// error handler and the save when a unit hands back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "menu/report_layout.h"
#include "testing/menu_fixtures.h"
#include "menu/volume_data.h"
#include "menu/volume_menu.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "shared/shared_state.h"
#include "startup/shared_tables.h"
#include "testing/headless_run.h"

namespace menu {
namespace {

using course::testing::HeadlessResult;
using course::testing::HeadlessRun;
using course::testing::make_temp_dir;
using course::testing::run_headless;
using testing::padded;
using testing::progress_record;
using testing::read_file;
using testing::roster_record;
using testing::sign_in_mary;
using testing::write_file;

// Packs the fields these tests vary into a run. A test that looks at no files can leave the
// directory out, and a test without faults the failures.
HeadlessRun headless(std::string start, std::string keys, std::filesystem::path dir = {},
                     std::vector<std::string> failures = {}) {
  HeadlessRun run;
  run.start = std::move(start);
  run.keys = std::move(keys);
  run.data_dir = std::move(dir);
  run.failures = std::move(failures);
  return run;
}

// Searches the screen as it stood when the run ended; text that was shown earlier and then
// overwritten is not found.
bool screen_has(const HeadlessResult& result, std::string_view text) {
  return result.screen().find(text) != std::string::npos;
}

// Counts the trace lines of one event that contain the text anywhere, so the text should be
// distinctive enough not to match another part of the line.
std::size_t count_events_with(const HeadlessResult& result, std::string_view event, std::string_view text) {
  const auto events = result.events(event);
  return static_cast<std::size_t>(
      std::ranges::count_if(events, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Two runs share one directory: the first has to append a record, the second has to find it
// although the last name is typed in lower case.
TEST(VolumeMenuSignIn, CapitalisesNamesCreatesTheRecordAndFindsItAgain) {
  const auto dir = make_temp_dir();
  // Entry 5 is Exit Program in volume 1: three units, the report, then the exit.
  HeadlessRun run = headless("TAMRI1", std::string(sign_in_mary) + R"("5")", dir);
  const HeadlessResult first = run_headless(run);
  EXPECT_EQ(first.exit_status, 0);
  EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Smith", "Mary"));
  EXPECT_EQ(read_file(dir / "user.dat"), "Smith         Mary\r\n");
  EXPECT_TRUE(screen_has(first, "Algebra 1 - Volume 1.1"));
  EXPECT_TRUE(screen_has(first, "Linear Equations"));
  EXPECT_TRUE(screen_has(first, "Your choice? (1-5) 5"));
  EXPECT_EQ(first.events("handover").size(), 1u);  // only the start-up's, to the menu

  // "smith" is stored as "Smith" by the capitalising rule, so the lookup matches the record of the
  // first run. Comparing the whole file shows that nothing was appended.
  run.keys = R"("Mary" <Enter> "smith" <Enter> "5")";
  const HeadlessResult second = run_headless(run);
  EXPECT_EQ(second.exit_status, 0);
  EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Smith", "Mary"));  // no second record
}

TEST(VolumeMenuSignIn, NoRecordWithoutTwoTypedNames) {
  struct Case {
    const char* name;
    const char* keys;
    // Number of "judged" events expected: a blank name gives none, so a good first name followed
    // by a blank last name gives 1.
    std::size_t names_taken;
  };
  // The title picture lasts 10 s: keys at second 3 come before the prompt.
  const Case cases[] = {
      {"keys typed during the title", R"(<At:3> <Space> <Esc> <Enter> "smith" <Enter>)", 0},
      {"blank first name", R"(<Space> <Enter> <Space> <Enter>)", 0},
      {"blank last name", R"("ann" <Enter> <Space> <Space> <Enter>)", 1},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case, so that a record written by one case cannot show up in the
    // next.
    const auto dir = make_temp_dir();
    const HeadlessResult result = run_headless(headless("TAMRI2", c.keys, dir));
    EXPECT_EQ(result.exit_status, 0) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir / "STUDENTS.DAT")) << c.name;
    EXPECT_EQ(result.events("judged").size(), c.names_taken) << c.name;
  }

  // The same title keys, then a real sign-in: one record, of the typed names.
  const auto dir = make_temp_dir();
  // The second <At> lies past the 10 s title, so "ann" reaches the prompt. Had the earlier keys
  // been kept, "smith" would have landed in one of the names.
  const HeadlessResult result = run_headless(headless(
      "TAMRI2", R"(<At:3> <Space> <Esc> <Enter> "smith" <Enter> <At:12> "ann" <Enter> "lee" <Enter> "5")", dir));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Lee", "Ann"));
}

TEST(VolumeMenuContents, KeysOutsideTheRangeDoNothing) {
  // Volume 2 takes 1 to 6, so "0" and "7" are the nearest keys on either side of the range. The
  // closing "6" proves that the menu was still waiting after all the ignored keys.
  const HeadlessResult result = run_headless(
      headless("VESKO2", std::string(sign_in_mary) + R"("0" "7" "9" "x" <Enter> <Left> <Space> "6")"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(screen_has(result, "Algebra 1 - Volume 1.2"));
  EXPECT_TRUE(screen_has(result, "Your choice? (1-6) 6"));
  // VESKO2 starts the menu directly, so there is not even the start-up's hand-over that a TAMRI
  // start records.
  EXPECT_TRUE(result.events("handover").empty());
  EXPECT_EQ(result.events("error").size(), 0u);
}

TEST(VolumeMenuContents, UnitThatCannotBeStartedIsReportedAndRetried) {
  // The hand-over fails twice: the message comes back after the first space bar.
  const HeadlessResult result = run_headless(
      headless("VESKO2", std::string(sign_in_mary) + R"("1" <Space>)", {}, {"handover:tamri14:53:2"}));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(count_events_with(result, "error", "53"), 2u);
  EXPECT_TRUE(screen_has(result, "Error # 53 has occurred."));
  EXPECT_TRUE(screen_has(result, "Veltharn Software"));
  EXPECT_EQ(count_events_with(result, "program", "tamri14"), 0u);
}

// Builds the bytes expected in the printer file: a newline after each line and one form feed at
// the end to eject the page.
std::string listing_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text + "\f";
}

TEST(VolumeMenuReport, PrinterListingThenBackToTheContents) {
  const auto dir = make_temp_dir();
  // The first two digits are lesson 1's practice, 9 tried and 7 correct; the matrix below holds
  // the same values.
  write_file(dir / "STUDENTS.DAT", progress_record("Smith", "Mary", "9700"));
  // Entry 4 is the report and "2" the printer. No space bar is needed before "5", since the
  // listing goes straight back to the contents.
  const HeadlessResult result =
      run_headless(headless("VESKO1", std::string(sign_in_mary) + R"("4" "2" "5")", dir));
  EXPECT_EQ(result.exit_status, 0);
  course::ProgressMatrix progress{};
  progress[1][1][course::field_practice_tried] = 9;
  progress[1][1][course::field_practice_correct] = 7;
  const std::array<std::int16_t, 10> no_tests{};
  // The expected lines come from the layout functions themselves, so this checks what is sent to
  // the printer and with which data, not the layout.
  EXPECT_EQ(read_file(dir / "LPT1.TXT"),
            listing_text(printer_report_lines("Mary", "Smith", report_units(volume_one(), progress, no_tests))));
  EXPECT_TRUE(screen_has(result, "Your choice? (1-5) 5"));
}

TEST(VolumeMenuReport, PrinterFaultShowsTheMessageAndTheListingGoesOn) {
  const auto dir = make_temp_dir();
  // Without a count the fault strikes once: the resumed run below logs a single error 27.
  HeadlessRun run = headless("VESKO1", std::string(sign_in_mary) + R"("4" "2")", dir, {"print:*:27"});
  // The script is used up while the message waits for a key, so nothing has been printed yet.
  const HeadlessResult waiting = run_headless(run);
  EXPECT_TRUE(screen_has(waiting, "Please check your printer."));
  EXPECT_EQ(read_file(dir / "LPT1.TXT"), "");

  // Both runs use the same directory, so the first run's file is removed before the second one
  // prints.
  std::filesystem::remove(dir / "LPT1.TXT");
  run.keys += R"( <Space> "5")";
  const HeadlessResult resumed = run_headless(run);
  EXPECT_EQ(resumed.exit_status, 0);
  EXPECT_EQ(count_events_with(resumed, "error", "27"), 1u);
  const std::string listing = read_file(dir / "LPT1.TXT");
  // Checking both the first and the last line shows that the line that met the fault was not lost
  // and that the listing ran to its end.
  EXPECT_TRUE(listing.starts_with("Progress Report for Mary Smith:\n\n\n")) << listing;
  EXPECT_TRUE(listing.ends_with("Linear Equations Test         0                     0 \n\n\n\f")) << listing;
  EXPECT_FALSE(screen_has(resumed, "Please check your printer."));
}

// Four digits per lesson hold practice tried and correct, then test tried and correct. The 32
// zeros skip two units of 16 digits; each "0054" then adds 5 tried and 4 correct, giving the 20
// and 16 on the third page.
TEST(VolumeMenuReport, ScreenPagesOnePerUnit) {
  const auto dir = make_temp_dir();
  // Linear Equations: a unit test with 16 correct items (4 + 4 + 4 + 4).
  write_file(dir / "STUDENTS.DAT",
             progress_record("Smith", "Mary", std::string(32, '0') + "0054005400540054"));
  // Each space bar turns one page, so two of them leave the run on the third.
  HeadlessRun run = headless("VESKO1", std::string(sign_in_mary) + R"("4" "1" <Space> <Space>)", dir);
  const HeadlessResult third_page = run_headless(run);
  EXPECT_TRUE(screen_has(third_page, "Linear Equations"));
  EXPECT_TRUE(screen_has(third_page, "Tried Correct"));
  // "20" at columns 28-29 and 16 at columns 36-37 (the name starts at column 3).
  EXPECT_TRUE(screen_has(third_page, "Linear Equations Test    20      16 ")) << third_page.screen();

  run.keys += R"( <Space> "5")";
  const HeadlessResult back = run_headless(run);
  EXPECT_EQ(back.exit_status, 0);
  EXPECT_EQ(count_events_with(back, "pause", "space-bar"), 3u);
  EXPECT_TRUE(screen_has(back, "Your choice? (1-5) 5"));

  // Volume 2 has four units, so four space bars are needed before the "6" that exits.
  const HeadlessResult volume_two_pages = run_headless(
      headless("VESKO2", std::string(sign_in_mary) + R"("5" "1" <Space> <Space> <Space> <Space> "6")"));
  EXPECT_EQ(count_events_with(volume_two_pages, "pause", "space-bar"), 4u);
  EXPECT_TRUE(screen_has(volume_two_pages, "Your choice? (1-6) 6"));
}

// Runs a volume menu program on its own with a shared state the test keeps,
// until it returns or the key script is used up.
struct DirectRun {
  explicit DirectRun(const std::filesystem::path& dir, std::string keys) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.key_script = std::move(keys);
    // Keeps the trace in the platform object, where the tests count its lines after the run.
    config.trace_in_memory = true;
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    store = std::make_unique<course::FileRecordStore>(*platform);
    // The start-up program does not run here, so its tables and images are made by hand. The
    // shared state already exists at this point, because member initialisers run before the
    // constructor's body.
    startup::fill_text_tables(*shared);
    startup::build_shared_images(*shared);
  }
  // True when the program returned, false when the script ended first.
  bool run(const VolumeData& volume) {
    // The end of the script arrives as an exception. Catching it here leaves the platform and the
    // shared state intact, so a test can inspect the screen the menu was waiting on.
    try {
      run_volume_menu(*platform, *shared, *store, volume);
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  // The store works on this platform, so the platform is declared first: members are destroyed in
  // reverse order, and the store goes before it.
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<course::FileRecordStore> store;
  std::unique_ptr<course::SharedState> shared = std::make_unique<course::SharedState>();
};

// True when `image` shows on the screen at (x, y), inverted or as stored.
bool screen_shows(const platform::Framebuffer& fb, const platform::Image& image, int x, int y, bool inverted) {
  // An empty image matches anywhere, because the loops never run; callers check the size first
  // where that matters.
  for (int dy = 0; dy < image.height(); ++dy)
    for (int dx = 0; dx < image.width_pixels(); ++dx) {
      // Colours run from 0 to 3, so inverting swaps 0 with 3 and 1 with 2.
      const int colour = image.pixel(dx, dy);
      if (fb.pixel(x + dx, y + dy) != (inverted ? 3 - colour : colour)) return false;
    }
  return true;
}

// Looks for colour 3. A blank capture could match a blank part of the screen, so the title test
// asks for ink before it compares positions.
bool has_ink(const platform::Image& image) {
  for (int dy = 0; dy < image.height(); ++dy)
    for (int dx = 0; dx < image.width_pixels(); ++dx)
      if (image.pixel(dx, dy) == 3) return true;
  return false;
}

TEST(VolumeMenuContents, ChosenEntryBecomesTheUnitTitleCentredInTheTitleBox) {
  struct Case {
    const char* name;
    const VolumeData* volume;
    std::string key;
    int length;    // characters of the entry, trailing blank included
    int title_x;   // base - (8 * length - 1) div 2
    const char* program;  // "" when nothing is started
  };
  // With its trailing blank "Linear Equations " has 17 characters: (8 * 17 - 1) / 2 is 67, so x is
  // 167 - 67 = 100. "Factoring Monomials" has 19, which gives 75 and x 89.
  const Case cases[] = {
      {"volume 1, Linear Equations with its trailing blank", &volume_one(), R"("3")", 17, 167 - 67, "tamri13"},
      {"volume 2, Factoring Monomials", &volume_two(), R"("2")", 19, 164 - 75, "tamri15"},
      {"volume 2, Exit Program captures nothing", &volume_two(), R"("6")", 0, 0, ""},
  };
  for (const Case& c : cases) {
    DirectRun direct(make_temp_dir(), std::string(sign_in_mary) + c.key);
    // Both a started unit and the exit entry make the menu return, so the script must not run out
    // in any of these cases.
    EXPECT_TRUE(direct.run(*c.volume)) << c.name;
    const platform::Image& title = direct.shared->unit_title_image;
    EXPECT_EQ(direct.platform->take_hand_over(), c.program) << c.name;
    if (c.length == 0) {
      EXPECT_TRUE(title.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(title.width_pixels(), 8 * c.length) << c.name;
    ASSERT_EQ(title.height(), 8) << c.name;
    EXPECT_TRUE(has_ink(title)) << c.name;
    const auto& fb = direct.platform->display().pixels();
    // The key string includes its quotes, so the digit is at index 1. For "3" in volume 1 the row
    // is 10 + 2 * 2 = 14, which puts the entry's cells at y 104.
    const int entry_row = c.volume->entry_row(c.key[1] - '0');
    // Taken from the entry's cells from column 14 on, shown inverted at y 17.
    EXPECT_TRUE(screen_shows(fb, title, 104, 8 * (entry_row - 1), false)) << c.name;
    EXPECT_TRUE(screen_shows(fb, title, c.title_x, 17, true)) << c.name;
  }
}

TEST(VolumeMenuReport, TitleBoxAfterTheReportDiffersByVolume) {
  // Volume 1 refills the title box and puts the course title back at y 12;
  // volume 2 leaves the report's title (the captured "Progress Report").
  struct Case {
    const char* name;
    const VolumeData* volume;
    std::string keys;
    bool course_title_at_12;
  };
  // One space bar per unit page: three in volume 1, four in volume 2.
  const Case cases[] = {
      {"volume 1", &volume_one(), R"("4" "1" <Space> <Space> <Space>)", true},
      {"volume 2", &volume_two(), R"("5" "1" <Space> <Space> <Space> <Space>)", false},
  };
  for (const Case& c : cases) {
    DirectRun direct(make_temp_dir(), std::string(sign_in_mary) + c.keys);
    EXPECT_FALSE(direct.run(*c.volume)) << c.name;  // the script ends on the contents screen
    EXPECT_EQ(std::ranges::count_if(direct.platform->trace_lines(),
                                    [](const std::string& l) { return l.find("space-bar") != std::string::npos; }),
              c.volume->unit_count)
        << c.name;
    const auto& fb = direct.platform->display().pixels();
    const auto& shared = *direct.shared;
    // "Progress Report" has 15 characters, so its half width is 119 / 2 = 59 and x is 108 in
    // volume 1 and 105 in volume 2.
    const int report_title_x = c.volume->title_base_x - (8 * 15 - 1) / 2;
    EXPECT_EQ(screen_shows(fb, shared.images.course_title, 90, 12, false), c.course_title_at_12) << c.name;
    // The two title checks must come out opposite, so a box that held both titles or neither would
    // fail.
    EXPECT_EQ(screen_shows(fb, shared.unit_title_image, report_title_x, 17, true), !c.course_title_at_12) << c.name;
  }
}

TEST(VolumeMenuLookup, RosterThresholdDecidesLessonAndUnitStatus) {
  struct Case {
    const char* name;
    int threshold;
    int lesson_status;
    int unit_status;
  };
  // Mary has 3 of 6 in practice and 10 of 20 in the unit test, both exactly 50 percent: a score
  // equal to the threshold gives status 1, one below it status 2.
  const Case cases[] = {{"threshold 50", 50, 1, 1}, {"threshold 80", 80, 2, 2}};
  for (const Case& c : cases) {
    const auto dir = make_temp_dir();
    // Ann comes first with a threshold of 90. Taking her row instead of Mary's would give status 2
    // in both cases.
    write_file(dir / "ROSTER.DAT", roster_record("Jones", "Ann", "ANN.DAT", 90) +
                                       roster_record("Smith", "Mary", "MARY.DAT", c.threshold));
    // Lesson 1: 6 tried, 3 correct; unit test: 10 of 20 correct.
    write_file(dir / "MARY.DAT", progress_record("Smith", "Mary", "63550055"));
    DirectRun direct(dir, std::string(sign_in_mary));
    EXPECT_FALSE(direct.run(volume_one())) << c.name;
    EXPECT_EQ(direct.shared->progress[1][1][course::field_status], c.lesson_status) << c.name;
    // The status box of unit 1 (label row 10) is drawn in the unit's status colour.
    EXPECT_EQ(direct.platform->display().pixels().pixel(52, 82), c.unit_status) << c.name;
    // The roster names MARY.DAT as the student's file, so the shared student file must not be
    // created.
    EXPECT_FALSE(std::filesystem::exists(dir / "STUDENTS.DAT")) << c.name;
  }
}

TEST(VolumeMenuHandBack, SavesTheUnitsWorkBeforeTheContents) {
  const auto dir = make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("Jones", "Ann", "1111") + progress_record("Smith", "Mary"));
  DirectRun direct(dir, R"("5")");
  auto& shared = *direct.shared;
  // Names, record number and progress are set as a unit would leave them on its return, so the
  // menu saves first instead of asking for a sign-in.
  shared.student_first_name = "Mary";
  shared.student_last_name = "Smith";
  shared.student_record_number = 2;
  shared.progress[3][1][course::field_practice_tried] = 5;
  shared.progress[3][1][course::field_practice_correct] = 4;
  shared.progress[2][4][course::field_practice_tried] = 12;  // stored as its last digit
  EXPECT_TRUE(direct.run(volume_one()));

  std::string expected_digits(144, '0');
  // Each unit takes 16 digits and each lesson 4, so unit 2, lesson 4 starts at 16 + 12 = 28. The
  // 12 tried there leave only the digit 2.
  expected_digits.replace(16 + 12, 1, "2");
  // Unit 3 starts at 32; its first lesson gets 5 tried and 4 correct.
  expected_digits.replace(32, 2, "54");
  // Ann's record in front has to come through the save unchanged.
  EXPECT_EQ(read_file(dir / "STUDENTS.DAT"),
            progress_record("Jones", "Ann", "1111") + padded("Smith", 15) + padded("Mary", 7) + expected_digits);
  // Reloaded after the save: the lesson counts as mastered on the contents.
  EXPECT_EQ(shared.progress[3][1][course::field_status], 1);
  // No sign-in: the only key read was the contents choice.
  EXPECT_EQ(std::ranges::count_if(direct.platform->trace_lines(),
                                  [](const std::string& l) { return l.find("\"kind\":\"line\"") != std::string::npos; }),
            0);
}

}  // namespace
}  // namespace menu
