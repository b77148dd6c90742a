// The parse of build/algebra's command line: what each option takes and
// which values end the program before it starts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace course {
namespace {

struct Parsed {
  std::optional<int> status;
  CommandLineOptions options;
  std::string err;
};

Parsed parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "algebra");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  Parsed parsed;
  std::ostringstream out;
  std::ostringstream err;
  parsed.status = parse_command_line(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
  parsed.err = err.str();
  return parsed;
}

TEST(CommandLine, TakesEveryOption) {
  const Parsed parsed = parse({"--headless", "--start", "VESKO2", "--data-dir", "d", "--seed", "7", "--clock-start",
                               "0.5", "--keys", "k", "--fail", "open:*:71", "--fail", "write:X:72:2", "--scale", "16"});
  ASSERT_FALSE(parsed.status);
  const CommandLineOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.start, "VESKO2");
  EXPECT_EQ(o.data_dir, "d");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.clock_start_seconds, 0.5);
  EXPECT_TRUE(o.clock_start_given);
  EXPECT_EQ(o.keys, "k");
  EXPECT_EQ(o.failures, (std::vector<std::string>{"open:*:71", "write:X:72:2"}));
  EXPECT_EQ(o.scale, 16);
}

TEST(CommandLine, DefaultsWithoutArguments) {
  const Parsed parsed = parse({});
  ASSERT_FALSE(parsed.status);
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_EQ(parsed.options.start, "TAMRI2");
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.clock_start_given);
}

TEST(CommandLine, RefusesValuesOutsideTheirRanges) {
  const std::vector<std::vector<std::string>> refused = {
      {"--clock-start", "nan"},  {"--clock-start", "-nan"}, {"--clock-start", "inf"},
      {"--clock-start", "86400"}, {"--clock-start", "-1"},  {"--scale", "0"},
      {"--scale", "17"},          {"--seed", "-1"},         {"--seed", "x"},
      {"--no-such-option"},
  };
  for (const auto& arguments : refused) {
    const Parsed parsed = parse(arguments);
    ASSERT_TRUE(parsed.status) << arguments.front() << " " << arguments.back();
    EXPECT_NE(*parsed.status, 0) << arguments.back();
    EXPECT_FALSE(parsed.err.empty()) << arguments.back();
  }
}

TEST(CommandLine, HelpEndsWithStatusZero) {
  const Parsed parsed = parse({"--help"});
  ASSERT_TRUE(parsed.status);
  EXPECT_EQ(*parsed.status, 0);
}

}  // namespace
}  // namespace course
