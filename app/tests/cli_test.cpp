// build/algebra --headless end to end: key script file, trace file, both
// screen dumps, and the exit status of bad starts and bad options.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "testing/headless_run.h"

namespace {

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string and no error, so a missing output shows up as a failed comparison in the test.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using RunDir = course::testing::ScopedTempDir;

// Runs the executable through the shell with `dir` as its working directory, so relative names in
// the arguments land there. The arguments are not quoted, which lets a test add redirections such
// as "> out.jsonl". Each call overwrites stderr.txt, so a test must read it before the next run.
int run_algebra(const std::filesystem::path& dir, const std::string& arguments) {
  const std::string command = "cd '" + dir.string() + "' && '" ALGEBRA_EXECUTABLE "' " + arguments + " 2>stderr.txt";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, from which the exit status has to be extracted. The -1 for
  // a shell that did not exit normally lies outside 0 to 255 and so equals no real exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessCommand, RunsWithScriptTraceAndScreenDumps) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  // The temporary stream is destroyed at the end of the statement, which closes the file, so the
  // script is complete before the run starts. The other tests write their input files in the same
  // way.
  std::ofstream(dir / "keys.txt") << "# sign in\n\"mary\" <Enter> <Shot:name> \"smith\" <Enter>\n";
  ASSERT_EQ(run_algebra(dir, "--headless --keys keys.txt --seed 3 --trace trace.jsonl "
                             "--screenshot end.png --screen-text end.txt --data-dir ."),
            0)
      << file_text(dir / "stderr.txt");

  const std::string trace = file_text(dir / "trace.jsonl");
  // rfind with position 0 can match only at the very beginning, so a result of 0 means "starts
  // with". Here it makes the program event the first line of the trace.
  EXPECT_EQ(trace.rfind(R"({"t":0,"event":"program","name":"TAMRI2"})", 0), 0u) << trace;
  EXPECT_NE(trace.find(R"("event":"key","key":"<Enter>")"), std::string::npos);
  // The newline in the pattern ties the match to the end of a trace line. The exact time passes
  // only if the run's clock gives the same value on every run.
  EXPECT_NE(trace.find("{\"t\":10,\"event\":\"exit\",\"status\":0}\n"), std::string::npos) << trace;

  const std::string png = file_text(dir / "end.png");
  // An ASSERT, because the checks below reach up to byte 24 (16 + 8) and substr throws when its
  // start lies past the end.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // In a PNG the width and the height follow the 8-byte signature and the 8-byte chunk head, each
  // as four bytes with the highest first: 0x0140 is 320 and 0xc8 is 200. The length 8 is given
  // because the literal contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xc8", 8)) << "320 x 200";
  EXPECT_TRUE(std::filesystem::exists(dir / "name.png")) << "the <Shot:name> dump";
  EXPECT_TRUE(std::filesystem::exists(dir / "name.txt"));

  // The newline after the last row does not make getline deliver a further empty line, so the
  // count is that of the screen's text rows.
  std::istringstream text(file_text(dir / "end.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines.size(), 25u);
  EXPECT_NE(file_text(dir / "end.txt").find("CONTENTS"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "STUDENTS.DAT")) << "the run's files go to the data directory";
}

TEST(HeadlessCommand, KeysFromStandardInputAreReadOnlyWhenNeeded) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  // Input that ends at once is a normal end of the run, not an error: the status is 0.
  ASSERT_EQ(run_algebra(dir, "--headless --keys - --trace t.jsonl < /dev/null"), 0);
  std::ofstream(dir / "input.txt") << "\"jo\" <Enter>\n\"doe\" <Enter>\n";
  ASSERT_EQ(run_algebra(dir, "--headless --keys - --trace - < input.txt > out.jsonl"), 0);
  // "doe" stands on the second line of the input, so finding it shows that reading went on past
  // the first line.
  EXPECT_NE(file_text(dir / "out.jsonl").find(R"("typed":"doe")"), std::string::npos) << file_text(dir / "out.jsonl");
}

// One command line expected to fail: `arguments` goes to run_algebra, `message_part` must occur in
// standard error, and `name` labels the case in a failure message.
struct FailingRun {
  const char* name;
  const char* arguments;
  const char* message_part;
};

TEST(HeadlessCommand, BadStartsAndOptionsEndWithNonZeroStatus) {
  const FailingRun cases[] = {
      {"unknown_program", "--headless --start NOSUCH", "no program of the course is named \"NOSUCH\""},
      {"bad_failure_entry", "--headless --fail open:x", "OP:NAME:CODE"},
      {"bad_script", "--headless --keys bad.txt", "line 1, column 1"},
      {"missing_script", "--headless --keys none.txt", "cannot read the key script"},
      {"unknown_option", "--headless --colour", "colour"},
      {"missing_data_dir", "--headless --data-dir no-such-dir", "data directory no-such-dir"},
  };
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  std::ofstream(dir / "bad.txt") << "mary\n";
  // EXPECT rather than ASSERT inside the loop, so one failing case does not hide the ones after
  // it.
  for (const FailingRun& c : cases) {
    EXPECT_NE(run_algebra(dir, c.arguments), 0) << c.name;
    EXPECT_NE(file_text(dir / "stderr.txt").find(c.message_part), std::string::npos)
        << c.name << ": " << file_text(dir / "stderr.txt");
  }
}

TEST(WindowCommand, WithoutADisplayEndsAtOnceSayingHowToRunHeadless) {
#ifndef COURSE_WITH_WINDOW
  GTEST_SKIP() << "built without the window";
#endif
  // `environment` is the start of the shell command: env removes or sets the display variables for
  // this one run and leaves those of the test process alone.
  struct Case {
    const char* name;
    const char* environment;
  };
  // A display number no server listens on stands for a display gone away.
  const Case cases[] = {
      {"no display named", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
      {"a display with no server", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4242"},
  };
  // In the sanitizer build: the D-Bus library that SDL starts keeps an
  // allocation for the life of the process; its report is no line of ours.
  const char* asan_options = std::getenv("ASAN_OPTIONS");
  // Options already set are kept, and ours comes last because a later setting overrides an earlier
  // one: "a=1" becomes "a=1:detect_leaks=0". The leading space separates it from the env arguments
  // it is appended to.
  const std::string no_leak_report = std::string(" ASAN_OPTIONS=") +
                                     (asan_options != nullptr ? std::string(asan_options) + ":" : "") +
                                     "detect_leaks=0";
  const RunDir run_dir;
  for (const Case& c : cases) {
    // The time-out only turns a hang into a failure; status 124 then.
    const std::string command = "cd '" + run_dir.path.string() + "' && " + c.environment + no_leak_report +
                                " timeout 20 '" ALGEBRA_EXECUTABLE "' --data-dir . 2>stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    // Exactly 1, the status run_window keeps for a missing display; other start failures give 2,
    // and the time-out's 124 fails here as well.
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.name;
    const std::string err = file_text(run_dir.path / "stderr.txt");
    // One newline in all of standard error: the advice is a single line and nothing else is
    // written beside it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
    EXPECT_EQ(err.rfind("algebra: no display found", 0), 0u) << c.name << ": " << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find("algebra serve"), std::string::npos) << c.name << ": " << err;
  }
}

TEST(HeadlessCommand, InjectedHandOverFailureIsRetriedThroughTheErrorHandler) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  std::ofstream(dir / "keys.txt") << "<Space>\n";
  // The entry follows the form OP:NAME:CODE: the hand-over to vesko2 fails with code 71. The run
  // must still end with status 0, so the failure has to be overcome on the way.
  ASSERT_EQ(run_algebra(dir, "--headless --keys keys.txt --trace trace.jsonl --fail handover:vesko2:71"), 0);
  const std::string trace = file_text(dir / "trace.jsonl");
  const auto error = trace.find(R"("event":"error","code":71)");
  ASSERT_NE(error, std::string::npos) << trace;
  // The search starts at the error's position, so only a start of VESKO2 that comes after the
  // failure counts. An earlier one would not show a retry.
  EXPECT_NE(trace.find(R"("event":"program","name":"VESKO2")", error), std::string::npos) << trace;
  // Besides the screen's message: what failed and why, in the trace and on standard error.
  const std::string reason = "disk not ready (injected by --fail)";
  EXPECT_NE(trace.find(R"("code":71,"operation":"start","path":"vesko2","reason":")" + reason + "\"", error),
            std::string::npos)
      << trace;
  // Compared as a whole, so the failure must be told once and nothing else may appear on standard
  // error.
  EXPECT_EQ(file_text(dir / "stderr.txt"), "algebra: cannot start vesko2: " + reason + " (error 71)\n");
}

TEST(HeadlessCommand, PrintingToTheFileSaysWhereOnceARun) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  // Two progress reports on the printer (item 4, then 2: print).
  std::ofstream(dir / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter> \"4\" \"2\" \"4\" \"2\" \"5\"\n";
  ASSERT_EQ(run_algebra(dir, "--headless --start TAMRI1 --keys keys.txt --trace trace.jsonl"), 0);
  const std::string printer_file = (dir / "LPT1.TXT").string();
  // The comparison is with the whole of standard error: although two reports are printed, the
  // notice about the file may stand there only once.
  EXPECT_EQ(file_text(dir / "stderr.txt"), "algebra: the printer writes to the file " + printer_file +
                                               " (--printer-command sends the pages to a command instead)\n");
  const std::string trace = file_text(dir / "trace.jsonl");
  const auto told = trace.find(R"("event":"printer-file","path":")" + printer_file + "\"}");
  ASSERT_NE(told, std::string::npos) << trace;
  EXPECT_LT(told, trace.find(R"("event":"print")")) << "said before the first line is printed";
  // Searching from just behind the first notice finds a second one if there is any, so this is the
  // "once a run" check for the trace.
  EXPECT_EQ(trace.find(R"("event":"printer-file")", told + 1), std::string::npos);
  const std::string printed = file_text(dir / "LPT1.TXT");
  // At least two form feeds and not exactly two, so the check still holds when a report takes more
  // than one page.
  EXPECT_GE(std::count(printed.begin(), printed.end(), '\f'), 2) << "both reports went to the file";
}

}  // namespace

namespace {

// A data directory with one student, Ann Lee, and a key script that signs
// her in.
void sign_in_ann(const std::filesystem::path& dir) {
  // keys.txt stays in the directory, and later runs in the same test use it again.
  std::ofstream(dir / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter>\n";
  // ASSERT needs a function that returns void, and a failure leaves only this helper: the test is
  // marked as failed, but its remaining lines still run.
  ASSERT_EQ(run_algebra(dir, "--headless --start TAMRI1 --keys keys.txt --data-dir ."), 0) << file_text(dir / "stderr.txt");
}

// "-" is standard output for every option that names an output file: what
// the file would hold goes there, no file named "-" is made, and nothing
// but the file's bytes is on standard output.
TEST(OutputFiles, DashIsStandardOutputForEveryOutputFileOption) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  // Has to come first: the report cases need the STUDENTS.DAT this run leaves, and the headless
  // cases its keys.txt.
  sign_in_ann(dir);
  struct Case {
    const char* to_file;   // the option with a file name
    const char* to_stdout; // the same option with "-"
  };
  const Case cases[] = {
      {"report --data-dir . --csv x", "report --data-dir . --csv -"},
      {"report --data-dir . --html x", "report --data-dir . --html -"},
      {"--headless --start TAMRI1 --keys keys.txt --screenshot x", "--headless --start TAMRI1 --keys keys.txt --screenshot -"},
      {"--headless --start TAMRI1 --keys keys.txt --screen-text x",
       "--headless --start TAMRI1 --keys keys.txt --screen-text -"},
  };
  for (const Case& c : cases) {
    // Standard output is discarded here because the report's summary line goes there when the
    // report itself goes to a file.
    ASSERT_EQ(run_algebra(dir, std::string(c.to_file) + " > /dev/null"), 0) << c.to_file << file_text(dir / "stderr.txt");
    ASSERT_EQ(run_algebra(dir, std::string(c.to_stdout) + " > out"), 0) << c.to_stdout << file_text(dir / "stderr.txt");
    EXPECT_FALSE(file_text(dir / "x").empty()) << c.to_file;
    // Two separate runs are compared byte by byte, so this also relies on the same arguments
    // giving the same output each time.
    EXPECT_EQ(file_text(dir / "out"), file_text(dir / "x")) << c.to_stdout;
    EXPECT_FALSE(std::filesystem::exists(dir / "-")) << c.to_stdout;
    // With "-" the summary is not moved to standard error either; stderr.txt is that of the second
    // run, the one with "-".
    EXPECT_EQ(file_text(dir / "stderr.txt").find("written to"), std::string::npos) << c.to_stdout;
    // Removed so that the next case cannot pass on the file this one left.
    std::filesystem::remove(dir / "x");
  }
}

// Every file that cannot be read or written is named with the system's
// reason, never by the course's error number alone.
TEST(OutputFiles, EveryFailureNamesTheFileAndTheSystemsReason) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  sign_in_ann(dir);
  // A directory under the file's name makes opening it fail for every user, root included, which
  // taking away permissions would not do.
  std::filesystem::create_directories(dir / "records" / "STUDENTS.DAT");
  std::filesystem::create_directories(dir / "log" / "ACTIVITY.LOG");
  // With a good STUDENTS.DAT beside it, the directory named ACTIVITY.LOG is the only thing wrong
  // in the log case.
  std::filesystem::copy_file(dir / "STUDENTS.DAT", dir / "log" / "STUDENTS.DAT");
  // Two stages of writing are covered: missing/ fails because its directory does not exist, while
  // /dev/full can be opened and refuses the data with "No space left on device".
  const FailingRun cases[] = {
      {"report_file", "report --data-dir . --csv missing/class.csv", "cannot write missing/class.csv: No such file or directory"},
      {"report_full", "report --data-dir . --html /dev/full", "cannot write /dev/full: No space left on device"},
      {"report_records", "report --data-dir records", "cannot open records/STUDENTS.DAT: not a regular file"},
      {"report_log", "report --data-dir log --csv log.csv", "cannot open log/ACTIVITY.LOG: not a regular file"},
      {"screenshot", "--headless --keys keys.txt --screenshot missing/end.png",
       "cannot write missing/end.png: No such file or directory"},
      {"screen_text", "--headless --keys keys.txt --screen-text /dev/full", "cannot write /dev/full: No space left on device"},
      {"key_script", "--headless --keys missing.txt", "cannot read the key script missing.txt: No such file or directory"},
  };
  for (const FailingRun& c : cases) {
    // The exit status is left unchecked here; this test is about the wording alone.
    run_algebra(dir, std::string(c.arguments) + " > /dev/null");
    const std::string err = file_text(dir / "stderr.txt");
    EXPECT_NE(err.find(c.message_part), std::string::npos) << c.name << ": " << err;
    // No message may carry the course's number in the form "(error 71)" when the system has given
    // a reason in words.
    EXPECT_EQ(err.find("(error"), std::string::npos) << c.name << ": " << err;
  }
  // The directory `missing` must not have been created by the attempt to write into it.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << "nothing left beside a file not written";
}

TEST(TeacherCommands, CountsSayOneInTheSingular) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  sign_in_ann(dir);
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --csv class.csv > summary.txt"), 0);
  // One student gives 35 rows even right after signing in, because lessons not yet tried are
  // written too.
  EXPECT_EQ(file_text(dir / "summary.txt"), "1 student, 35 rows written to class.csv\n");
  ASSERT_EQ(run_algebra(dir, "worksheet --unit 1 --lesson 1 --count 1 --seed 1 --pdf one.pdf > summary.txt"), 0);
  EXPECT_EQ(file_text(dir / "summary.txt").rfind("1 problem of Real Numbers", 0), 0u) << file_text(dir / "summary.txt");
  // Opened for appending, so lines already in the log are kept and only the two faulty ones are
  // added. Two of them call for the plural "lines ... are ... were".
  std::ofstream(dir / "ACTIVITY.LOG", std::ios::app) << "not a visit\nnor this\n";
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --csv class.csv > /dev/null"), 0);
  EXPECT_EQ(file_text(dir / "stderr.txt"), "algebra report: 2 lines of ACTIVITY.LOG are not visit lines and were left out\n");
}

TEST(TeacherCommands, ReportHelpListsEveryOptionWithItsTypeInWords) {
  const RunDir run_dir;
  ASSERT_EQ(run_algebra(run_dir.path, "report --help > help.txt"), 0);
  const std::string help = file_text(run_dir.path / "help.txt");
  // The space after each type is part of the search: "--csv FILE " is not found if anything else
  // is attached to the word FILE.
  for (const char* option : {"--data-dir DIR ", "--csv FILE ", "--html FILE ", "--title TEXT ", "--since DATE ",
                             "Exit status:", "Examples:", "ACTIVITY.LOG"})
    EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
  EXPECT_EQ(help.find("TEXT:"), std::string::npos) << help;
}

TEST(TeacherCommands, ReportTitlesFiltersAndKeepsTheOldFileWhenItCannotWrite) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  std::ofstream(dir / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter> \"1\" \"6\" \"5\"\n";
  // The clock's date is fixed so that the visit falls on a known day, which the --since checks
  // below depend on.
  ASSERT_EQ(run_algebra(dir, "--headless --start TAMRI1 --keys keys.txt --clock-date 2026-12-01 --data-dir ."), 0);

  ASSERT_EQ(run_algebra(dir, "report --data-dir . --html class.html --title 'Class 7B'"), 0);
  EXPECT_NE(file_text(dir / "class.html").find("<h1 class=\"class\">Class 7B</h1>"), std::string::npos);
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --html class.html"), 0);
  // The data directory is given as ".", yet the heading must show the directory's real name.
  EXPECT_NE(file_text(dir / "class.html").find("<h1 class=\"class\">" + dir.filename().string() + "</h1>"),
            std::string::npos)
      << "the data directory's name without --title";

  // --since includes the day it names: the visit's own day keeps Ann in the report, and the day
  // after leaves her out.
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --since 2026-12-01 > since.csv"), 0);
  EXPECT_NE(file_text(dir / "since.csv").find("Lee,Ann,1,Real Numbers,"), std::string::npos);
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --since 2026-12-02 > later.csv"), 0);
  EXPECT_EQ(file_text(dir / "later.csv").find("Lee,Ann"), std::string::npos);
  EXPECT_GT(run_algebra(dir, "report --data-dir . --since 2026-13-01"), 100) << "the parser's status for a bad option";
  EXPECT_NE(file_text(dir / "stderr.txt").find("YYYY-MM-DD"), std::string::npos);

  // A log line of another form: one line on standard error, the report goes on.
  std::ofstream(dir / "ACTIVITY.LOG", std::ios::app) << "not a visit\n";
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --csv class.csv"), 0);
  EXPECT_EQ(file_text(dir / "stderr.txt"), "algebra report: 1 line of ACTIVITY.LOG is not a visit line and was left out\n");

  // A file that cannot be written: status 1, and the old file stays whole.
  const std::string before = file_text(dir / "class.csv");
  std::filesystem::create_directory(dir / "locked");
  std::ofstream(dir / "locked" / "class.csv") << "old";
  // Only the directory loses its write permission; the file in it could still be written by its
  // owner. Status 1 and the untouched "old" therefore show that the report is first written to a
  // new file in that directory and does not overwrite the old one in place.
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const int status = run_algebra(dir, "report --data-dir . --csv locked/class.csv");
  // Restored before the checks, so the directory's contents can be deleted again whatever the
  // checks find.
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_EQ(status, 1);
    EXPECT_NE(file_text(dir / "stderr.txt").find("cannot write locked/class.csv"), std::string::npos);
    EXPECT_EQ(file_text(dir / "locked" / "class.csv"), "old");
  }
  // A device must be written to directly. Replacing it by a finished new file would turn /dev/null
  // into a regular file, which the next line rules out.
  EXPECT_EQ(run_algebra(dir, "report --data-dir . --csv /dev/null"), 0) << "a device is written as it is";
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(file_text(dir / "class.csv"), before);
}

// The HTML report as a teacher prints it: Chromium's print to PDF gives A4
// pages on which every table keeps its last column and every unit its table.
TEST(TeacherCommands, HtmlReportPrintsOnA4WithEveryColumn) {
  if (std::system("command -v chromium >/dev/null && command -v pdftotext >/dev/null && command -v pdfinfo "
                  ">/dev/null") != 0)
    GTEST_SKIP() << "needs chromium and poppler's pdftotext and pdfinfo";
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  std::string students;
  // Builds 40 records of 166 bytes: 22 for the name and 144 digits. The first name fills its
  // fields exactly, 15 letters and 7, so it is the longest a record can hold; the others are
  // padded with spaces. The digits run through 0 to 5, shifted by one from student to student, so
  // the tables get varied values.
  for (int i = 0; i < 40; ++i) {
    std::string record = i == 0 ? "Wolfeschlegelst" "Maximil" : "Student" + std::to_string(i);
    record.resize(22, ' ');
    for (int digit = 0; digit < 144; ++digit) record += static_cast<char>('0' + (i + digit) % 6);
    students += record;
  }
  std::ofstream(dir / "STUDENTS.DAT", std::ios::binary) << students;
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --html class.html --title 'Class 7B'"), 0);
  // The shell expands $PWD after the cd, so the page, the PDF and the browser's profile all lie in
  // the test's own directory, and a user's profile is not touched.
  const std::string print = "cd '" + dir.string() +
                            "' && chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer "
                            "--user-data-dir=\"$PWD/profile\" --print-to-pdf=class.pdf \"file://$PWD/class.html\" "
                            ">/dev/null 2>&1 && pdfinfo class.pdf > info.txt && pdftotext -layout class.pdf class.txt";
  ASSERT_EQ(std::system(print.c_str()), 0);
  const std::string info = file_text(dir / "info.txt");
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  const std::string text = file_text(dir / "class.txt");
  // The last column's heading ("Time spent", on one line or two) stands on
  // the page at least once per table: the tables fit the page's width.
  std::size_t last_columns = 0;
  // Each step goes on one character behind the last match, so every occurrence is counted once.
  // The totals table and the seven unit tables make the 8 expected below.
  for (std::size_t at = text.find("spent"); at != std::string::npos; at = text.find("spent", at + 1)) ++last_columns;
  EXPECT_GE(last_columns, 8u) << "the totals and the seven unit tables";
  for (const char* unit : {"Real Numbers", "Linear Equations", "Problem Solving", "Integer"})
    EXPECT_NE(text.find(unit), std::string::npos) << unit;
  EXPECT_NE(text.find("Wolfeschlegelst, Maximil"), std::string::npos) << "the longest name, not cut";
  EXPECT_NE(text.find("Student39, "), std::string::npos) << "the last student";
}

TEST(TeacherCommands, ReportWritesTheClassAndWorksheetWritesAPdf) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  std::ofstream(dir / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter> \"5\"\n";
  ASSERT_EQ(run_algebra(dir, "--headless --start TAMRI1 --keys keys.txt --data-dir ."), 0);
  // Taken before the report commands, for the comparison that shows they leave the records
  // unchanged.
  const std::string students = file_text(dir / "STUDENTS.DAT");

  ASSERT_EQ(run_algebra(dir, "report --data-dir . --csv class.csv"), 0) << file_text(dir / "stderr.txt");
  const std::string csv = file_text(dir / "class.csv");
  // A byte-order mark first, so that a spreadsheet reads the names as UTF-8.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBFlast name,first name,volume,unit,lesson,tried,correct,test items right,status,"
                      "unit last activity,unit time spent,last activity,time spent\r\n",
                      0),
            0u);
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --no-bom --csv plain.csv"), 0);
  // The byte-order mark is three bytes long, so without them the two files must be equal.
  EXPECT_EQ(file_text(dir / "plain.csv"), csv.substr(3));
  // The four empty fields at the end are the times: last activity and time spent, for the unit and
  // for the student. The row still has all 13 columns of the heading.
  EXPECT_NE(csv.find("Lee,Ann,2,Problem Solving,Problem Solving Test,0,0,0,not tried,,,,\r\n"), std::string::npos);
  ASSERT_EQ(run_algebra(dir, "report --html class.html --data-dir ."), 0);
  EXPECT_NE(file_text(dir / "class.html").find("<h2>Polynomials</h2>"), std::string::npos);
  EXPECT_EQ(file_text(dir / "STUDENTS.DAT"), students) << "the report writes no record";
  EXPECT_NE(run_algebra(dir, "report --data-dir . --csv a.csv --html b.html"), 0) << "one form at a time";

  ASSERT_EQ(run_algebra(dir, "worksheet --unit 4 --lesson 2 --count 5 --seed 9 --pdf sheet.pdf"), 0)
      << file_text(dir / "stderr.txt");
  EXPECT_EQ(file_text(dir / "sheet.pdf").substr(0, 5), "%PDF-");
  // Unit 8 does not exist, which is a bad request and gives 2, not the 1 of a failed write. The
  // message must list the units there are, up to the seventh.
  EXPECT_EQ(run_algebra(dir, "worksheet --unit 8 --lesson 2 --pdf sheet.pdf"), 2);
  EXPECT_NE(file_text(dir / "stderr.txt").find("--unit 7  Problem Solving"), std::string::npos);
  EXPECT_EQ(run_algebra(dir, "--version > version.txt"), 0);
  EXPECT_EQ(file_text(dir / "version.txt").rfind("algebra ", 0), 0u);
}

// A class of more students than the report holds at once (16,384): every
// student is written, the last with its visit, a faulty log line is said
// once however often the log is read, and an empty class still says it.
TEST(TeacherCommands, AClassLargerThanABlockIsReportedWholeAndAFaultyLogSaidOnce) {
  const RunDir run_dir;
  const std::filesystem::path& dir = run_dir.path;
  // That is 32,773 students: two full blocks and one of five, so the last student is in a third,
  // partly filled block.
  constexpr int students = 16384 * 2 + 5;
  {
    // The stream has a block of its own, so it is closed and the file complete before the first
    // run reads it.
    std::ofstream records(dir / "STUDENTS.DAT", std::ios::binary);
    for (int n = 1; n <= students; ++n) {
      // A record is the last name padded to 15 characters, the first name padded to 22 in all,
      // then 144 digits. Even "Kid32773" fits, so no name is cut and each student stays distinct.
      std::string record = "Kid" + std::to_string(n);
      record.resize(15, ' ');
      record += "Lee";
      record.resize(22, ' ');
      record.append(144, '0');
      records << record;
    }
  }
  // The faulty line stands first, so the visit is found only if reading goes on past it. The visit
  // belongs to the last student, whose record lies in the last block.
  std::ofstream(dir / "ACTIVITY.LOG") << "not a visit\n2026-12-01 09:00:00\t1\tKid" << students
                                      << "\tLee\t1\t1\t3\t4\t3\t61s\n";
  const std::string said_once = "algebra report: 1 line of ACTIVITY.LOG is not a visit line and was left out\n";
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --csv class.csv > summary.txt"), 0);
  EXPECT_EQ(file_text(dir / "summary.txt"), std::to_string(students) + " students, " + std::to_string(students * 35) +
                                                " rows written to class.csv\n");
  EXPECT_EQ(file_text(dir / "stderr.txt"), said_once);
  const std::string csv = file_text(dir / "class.csv");
  // The pattern begins and ends with a line break, so it must match a whole row. The 61 seconds of
  // the log appear as 0:01:01, for the unit and again for the student, while the counts stay 0
  // because they come from the record's digits.
  EXPECT_NE(csv.find("\r\nKid" + std::to_string(students) +
                     ",Lee,1,Real Numbers,Add/Subtract Integers,0,0,0,not tried,2026-12-01 09:00:00,0:01:01,"
                     "2026-12-01 09:00:00,0:01:01\r\n"),
            std::string::npos);
  ASSERT_EQ(run_algebra(dir, "report --data-dir . --html class.html --since 2026-12-01 > summary.txt"), 0);
  // The filter leaves the one student with a visit out of 32,773, again with all 35 rows.
  EXPECT_EQ(file_text(dir / "summary.txt"), "1 student, 35 rows written to class.html\n");
  EXPECT_EQ(file_text(dir / "stderr.txt"), said_once);

  // Without STUDENTS.DAT the class is empty, which is no error: the report still ends with status
  // 0.
  std::filesystem::remove(dir / "STUDENTS.DAT");
  ASSERT_EQ(run_algebra(dir, "report --data-dir . > empty.csv"), 0);
  EXPECT_EQ(file_text(dir / "stderr.txt"), said_once) << "a class without students reads the log all the same";
}

}  // namespace
