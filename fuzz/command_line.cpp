// Fuzzes the parse of build/algebra's command line: the input is the
// argument list, arguments separated by NUL bytes. Any list either ends the
// program with a status and a message, or gives options inside their
// ranges whose --fail entries are each taken or refused the way the
// platform does at start.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_check.h"
#include "platform/services/failure_injection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t max_arguments = 64;
  std::vector<std::string> arguments{"algebra"};
  std::string current;
  for (std::size_t i = 0; i < size && arguments.size() < max_arguments; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty() && arguments.size() < max_arguments) arguments.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  course::CommandLineOptions options;
  std::ostringstream out;
  std::ostringstream err;
  if (const auto status =
          course::parse_command_line(static_cast<int>(arguments.size()), argv.data(), options, out, err)) {
    FUZZ_CHECK(*status == 0 || !err.str().empty());
    return 0;
  }
  FUZZ_CHECK(options.scale >= 1 && options.scale <= 16);
  FUZZ_CHECK(options.clock_start_seconds >= 0 && options.clock_start_seconds <= 86399.999);
  for (const std::string& entry : options.failures) {
    try {
      (void)platform::parse_injected_failure(entry);
    } catch (const std::invalid_argument&) {
      // Refused: the program says so and ends with status 2.
    }
  }
  return 0;
}
