// The printer: 80-column lines and form feeds into a file or a command, and
// the printer errors of a command that fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/backends/headless/headless_platform.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

// Prints lines and form feeds through a HeadlessPlatform and reads back what reached the printer
// file or the command's output. An empty command sends the pages to LPT1.TXT in the data folder,
// while a command gets a page on its input at a form feed or when the platform is destroyed. The
// tests depend on that timing: a command's fault appears at the form feed, not at the line printed
// before it.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrinterTest : public ::testing::Test {
 protected:
  HeadlessPlatform& start(std::string command = "", std::vector<std::string> failures = {}) {
    HeadlessConfig config;
    config.data_dir = dir_.path();
    config.printer_command = std::move(command);
    config.failures = std::move(failures);
    config.trace_in_memory = true;
    platform_ = std::make_unique<HeadlessPlatform>(config);
    return *platform_;
  }
  // Declared before platform_ and so destroyed after it, because closing the printer may still
  // send a page to a file in this folder.
  testing::TempDir dir_;
  std::unique_ptr<HeadlessPlatform> platform_;
};

TEST_F(PrinterTest, LinesAreCutAt80ColumnsAndAppendedToLpt1) {
  // The injected fault is used up by the first print, which returns 27; the same call right after
  // it succeeds.
  HeadlessPlatform& p = start("", {"print:*:27"});
  const std::string long_line(79, 'a');
  EXPECT_EQ(p.print_line("Progress Report for Mary Smith:"), 27) << "injected out of paper";
  EXPECT_EQ(p.print_line("Progress Report for Mary Smith:"), 0);
  EXPECT_EQ(p.print_line(""), 0);
  // 79 letters and "bcdef" make 84 columns: b is the 80th and is kept, cdef is cut off.
  EXPECT_EQ(p.print_line(long_line + "bcdef"), 0);
  EXPECT_EQ(p.print_form_feed(), 0);
  EXPECT_EQ(file_text(dir_.path() / "LPT1.TXT"),
            "Progress Report for Mary Smith:\n\n" + long_line + "b\n\f");
  const auto& trace = p.trace_lines();
  // One event for the printer file, three for the printed lines (the empty one included) and one
  // for the form feed.
  ASSERT_EQ(trace.size(), 5u) << "the failed line is not traced as printed";
  const std::string file = (dir_.path() / "LPT1.TXT").lexically_normal().string();
  EXPECT_NE(trace[0].find(R"("event":"printer-file","path":")" + file + "\""), std::string::npos)
      << "where the pages go, before the first printed line: " << trace[0];
  EXPECT_NE(trace[3].find("\"line\":\"" + long_line + "b\"}"), std::string::npos) << trace[3];
  EXPECT_NE(trace[4].find(R"("line":"\f")"), std::string::npos) << trace[4];
  ASSERT_EQ(p.told_lines().size(), 1u) << "said once a run, not at every line";
  EXPECT_NE(p.told_lines()[0].find(file), std::string::npos) << p.told_lines()[0];
}

TEST_F(PrinterTest, CommandReceivesEachPageOnItsInput) {
  const std::filesystem::path out = dir_.path() / "printed.txt";
  {
    // dd empties its output file at each start, so a later page replaces an earlier one there. The
    // quotes keep the path one word even if it holds a blank.
    HeadlessPlatform& p = start("dd status=none \"of=" + out.string() + "\"");
    EXPECT_EQ(p.print_line("one"), 0);
    EXPECT_EQ(p.print_line("two"), 0);
    EXPECT_EQ(p.print_form_feed(), 0);
    // Read straight after the form feed, so print_form_feed() must not return before the command
    // has finished.
    EXPECT_EQ(file_text(out), "one\ntwo\n\f");
    EXPECT_EQ(p.print_line("unfinished"), 0);
    // The reference p dangles from here on; it goes out of scope at the end of this block.
    platform_.reset();  // closing the printer sends the last page
  }
  EXPECT_EQ(file_text(out), "unfinished\n");
}

TEST_F(PrinterTest, FailingCommandIsAPrinterErrorAndThePageIsKeptForTheRetry) {
  // The standard command false prints nothing and exits with status 1.
  HeadlessPlatform& p = start("false");
  // Succeeds because the line is merely added to the page; the command's result is known at the
  // form feed.
  EXPECT_EQ(p.print_line("line"), 0);
  EXPECT_EQ(p.print_form_feed(), 25) << "a non-zero exit is a device fault";
  EXPECT_EQ(p.print_form_feed(), 25) << "the retry sends the same page again";
  EXPECT_EQ(p.last_failure().path, "false");
  EXPECT_EQ(p.last_failure().reason, "the command ended with status 1");
  EXPECT_TRUE(p.told_lines().empty()) << "a command is no file to point at";
}

TEST_F(PrinterTest, CommandThatCannotStartIsATimeOut) {
  HeadlessPlatform& p = start("no-such-printer-program-here --now");
  EXPECT_EQ(p.print_line("line"), 0);
  // A command that cannot be started gives 24, to be told apart from the 25 of one that ran and
  // failed.
  EXPECT_EQ(p.print_form_feed(), 24);
  EXPECT_EQ(p.last_failure().reason, "the command cannot be started: No such file or directory");
}

TEST(PrinterCommandLine, SplitsAtBlanksAndKeepsQuotedWords) {
  EXPECT_EQ(split_command_line("lpr -P office"), (std::vector<std::string>{"lpr", "-P", "office"}));
  EXPECT_EQ(split_command_line("  tee  \"my file.txt\" "), (std::vector<std::string>{"tee", "my file.txt"}));
  // Escaped quotes lose their backslash and stay in the word, and an empty pair of quotes still
  // counts as a word.
  EXPECT_EQ(split_command_line(R"(echo "say \"hi\"" "")"), (std::vector<std::string>{"echo", "say \"hi\"", ""}));
  EXPECT_THROW(split_command_line("lpr \"open"), std::invalid_argument);
  // Blanks alone hold no program name, so they are refused like an open quote and do not give an
  // empty list.
  EXPECT_THROW(split_command_line("   "), std::invalid_argument);
}

}  // namespace
}  // namespace platform
