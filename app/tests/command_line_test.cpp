// The parse of build/algebra's command line: what each option takes and
// which values end the program before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace course {
namespace {

// The outcome of one parse. An empty status means the program may start; a value is the exit
// status to end with, which is 0 after --help, so tests of refusals must also check that it is not
// 0.
struct Parsed {
  std::optional<int> status;
  CommandLineOptions options;
  std::string err;
};

Parsed parse(std::vector<std::string> arguments) {
  // The parser expects argv as main receives it, with the program's name first; without this the
  // first option would stand in the name's place.
  arguments.insert(arguments.begin(), "algebra");
  std::vector<const char*> argv;
  // These pointers reach into the strings of `arguments`, so the vector must not change between
  // this loop and the parse. That is why the name is inserted first.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  Parsed parsed;
  std::ostringstream out;
  std::ostringstream err;
  parsed.status = parse_command_line(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
  parsed.err = err.str();
  return parsed;
}

// --fail may be repeated, and its values are kept in the order typed. The scale of 16 is the
// largest accepted, since 17 is refused below.
TEST(CommandLine, TakesEveryOption) {
  const Parsed parsed = parse({"--headless", "--start", "VESKO2", "--data-dir", "d", "--seed", "7", "--clock-start",
                               "0.5", "--keys", "k", "--fail", "open:*:71", "--fail", "write:X:72:2", "--scale", "16"});
  ASSERT_FALSE(parsed.status);
  const CommandLineOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.start, "VESKO2");
  EXPECT_EQ(o.data_dir, "d");
  EXPECT_EQ(o.seed, 7u);
  // 0.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(o.clock_start_seconds, 0.5);
  EXPECT_TRUE(o.clock_start_given);
  EXPECT_EQ(o.keys, "k");
  EXPECT_EQ(o.failures, (std::vector<std::string>{"open:*:71", "write:X:72:2"}));
  EXPECT_EQ(o.scale, 16);
}

TEST(CommandLine, TheLanguageComesFromTheOptionElseTheEnvironmentAndTheHelpFollowsIt) {
  // Unlike parse() above, this passes the environment's language explicitly and can hand back the
  // text written to `out`, where the help goes.
  const auto parse_in = [](std::vector<std::string> arguments, Language environment, std::string* help = nullptr) {
    arguments.insert(arguments.begin(), "algebra");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    CommandLineOptions options;
    std::ostringstream out, err;
    const auto status = parse_command_line(static_cast<int>(argv.size()), argv.data(), options, out, err, environment);
    if (help != nullptr) *help = out.str();
    return std::pair{status, options};
  };
  EXPECT_EQ(parse_in({}, Language::spanish).second.chosen_language, Language::spanish);
  EXPECT_EQ(parse_in({"--language", "en"}, Language::spanish).second.chosen_language, Language::english);
  // The environment is English here, so Spanish can only have come from the option. A full locale
  // name is accepted, and so is the form with an equals sign.
  const auto report = parse_in({"report", "--html", "-", "--language=es_MX.UTF-8"}, Language::english).second;
  EXPECT_EQ(report.report.language, Language::spanish) << "the teachers' outputs follow it";
  EXPECT_EQ(parse_in({"students", "list", "--language", "es"}, Language::english).second.students.language,
            Language::spanish);
  // An unknown language is refused; it does not fall back to the environment's.
  EXPECT_EQ(parse_in({"--language", "fr"}, Language::english).first, std::optional<int>(105));

  std::string help;
  EXPECT_EQ(parse_in({"report", "--help"}, Language::spanish, &help).first, std::optional<int>(0));
  EXPECT_NE(help.find("Uso:"), std::string::npos) << help;
  EXPECT_NE(help.find("Escribe el progreso de la clase"), std::string::npos);
  EXPECT_NE(help.find("--html FILE"), std::string::npos) << "option names stay as typed";
  // The call replaces the whole of `help`, so the Spanish text from before cannot satisfy the next
  // check.
  parse_in({"report", "--help"}, Language::english, &help);
  EXPECT_NE(help.find("Write the class's progress"), std::string::npos);
}

TEST(CommandLine, DefaultsWithoutArguments) {
  const Parsed parsed = parse({});
  ASSERT_FALSE(parsed.status);
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_EQ(parsed.options.start, "TAMRI2");
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.clock_start_given);
}

// The clock's start must lie within one day: 24 * 60 * 60 = 86400 seconds is already too late. NaN
// needs its own rows because every ordered comparison with it is false, so a plain test for too
// low or too high would let it through.
TEST(CommandLine, RefusesValuesOutsideTheirRanges) {
  const std::vector<std::vector<std::string>> refused = {
      {"--clock-start", "nan"},  {"--clock-start", "-nan"}, {"--clock-start", "inf"},
      {"--clock-start", "86400"}, {"--clock-start", "-1"},  {"--scale", "0"},
      {"--scale", "17"},          {"--seed", "-1"},         {"--seed", "x"},
      {"--no-such-option"},
  };
  for (const auto& arguments : refused) {
    const Parsed parsed = parse(arguments);
    // An assertion, because the next check dereferences the status.
    ASSERT_TRUE(parsed.status) << arguments.front() << " " << arguments.back();
    EXPECT_NE(*parsed.status, 0) << arguments.back();
    EXPECT_FALSE(parsed.err.empty()) << arguments.back();
  }
}

// --volume and --start both choose the first program, so giving both is refused, as is
// --user-data-dir together with --data-dir.
TEST(CommandLine, VolumeStartsItsStartUpProgram) {
  EXPECT_EQ(parse({"--volume", "1"}).options.start, "TAMRI1");
  EXPECT_EQ(parse({"--volume", "2"}).options.start, "TAMRI2");
  const std::vector<std::vector<std::string>> refused = {
      {"--volume", "3"}, {"--volume", "0"}, {"--volume", "one"}, {"--volume", "1", "--start", "VESKO1"},
      {"--user-data-dir", "--data-dir", "d"},
  };
  for (const auto& arguments : refused) {
    const Parsed parsed = parse(arguments);
    ASSERT_TRUE(parsed.status) << arguments.back();
    EXPECT_NE(*parsed.status, 0) << arguments.back();
  }
  EXPECT_TRUE(parse({"--user-data-dir"}).options.user_data_dir);
}

TEST(CommandLine, UserDataDirFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    const char* xdg_data_home;
    const char* home;
    // Empty when neither variable yields a directory.
    std::optional<std::filesystem::path> dir;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", "/x/data", "/home/ann", "/x/data/algebra"},
      {"unset XDG_DATA_HOME", nullptr, "/home/ann", "/home/ann/.local/share/algebra"},
      {"empty XDG_DATA_HOME", "", "/home/ann", "/home/ann/.local/share/algebra"},
      {"relative XDG_DATA_HOME is ignored", "data", "/home/ann", "/home/ann/.local/share/algebra"},
      {"XDG_DATA_HOME without HOME", "/x/data", nullptr, "/x/data/algebra"},
      {"neither", nullptr, "", std::nullopt},
  };
  // A null pointer stands for an unset variable. It is treated like an empty one: the row with ""
  // for XDG_DATA_HOME falls back to HOME just as the null row does.
  for (const Case& c : cases) EXPECT_EQ(user_data_dir(c.xdg_data_home, c.home), c.dir) << c.name;
}

// Names match whatever their case, and words may be joined by a space, a hyphen or an underscore.
TEST(CommandLine, WorksheetUnitByNumberOrName) {
  struct Case {
    const char* unit;
    int number;
  };
  const Case cases[] = {{"4", 4}, {"inequalities", 4}, {"Linear Equations", 3}, {"linear-equations", 3},
                        {"PROBLEM_SOLVING", 7}, {"9", 9}};  // a number out of range is the worksheet's to refuse
  for (const Case& c : cases) {
    // Lesson and output file stay fixed, so a failure points to the unit alone.
    const Parsed parsed = parse({"worksheet", "--unit", c.unit, "--lesson", "1", "--pdf", "s.pdf"});
    ASSERT_FALSE(parsed.status) << c.unit << ": " << parsed.err;
    EXPECT_EQ(parsed.options.worksheet.unit, c.number) << c.unit;
  }
  const Parsed unknown = parse({"worksheet", "--unit", "geometry", "--lesson", "1", "--pdf", "s.pdf"});
  ASSERT_TRUE(unknown.status);
  EXPECT_NE(*unknown.status, 0);
  // The refusal lists the units a teacher could have typed, by number and name.
  EXPECT_NE(unknown.err.find("4 or inequalities"), std::string::npos) << unknown.err;
}

TEST(CommandLine, HelpEndsWithStatusZero) {
  const Parsed parsed = parse({"--help"});
  ASSERT_TRUE(parsed.status);
  EXPECT_EQ(*parsed.status, 0);
}

}  // namespace
}  // namespace course
