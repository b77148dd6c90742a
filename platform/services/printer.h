// The printer on the first parallel port, served by a file or a command.
//
// File: every line (cut to 80 columns) and form feed is appended to the file
// at once; a file that cannot be opened or written gives 25 (device fault).
//
// Command (--printer-command "CMD ARGS", run without a shell, its standard
// output sent to our standard error so it never mixes with a trace on
// standard output): lines are gathered into a page, and a form feed sends
// the page (lines and the form-feed character) to one run of the command on
// its standard input. A command that cannot be started gives 24 (device
// time-out); one that ends with a non-zero status or by a signal gives 25
// (device fault). A failed page stays gathered, so the form feed retried by
// the program's error handler sends the whole page again. A page left
// without a form feed is sent when the printer is closed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace platform {

inline constexpr std::size_t printer_columns = 80;

// Splits "CMD ARGS" at blanks; double quotes group words with blanks
// ("a b" is one argument, \" a quote). Throws std::invalid_argument on an
// unterminated quote or an empty command.
std::vector<std::string> split_command_line(std::string_view command_line);

class Printer {
 public:
  // Prints to `file` when `command` is empty.
  Printer(std::filesystem::path file, std::vector<std::string> command);
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  // 0 or a printer error code.
  int print_line(std::string_view line);
  int form_feed();

  // Where the printed lines go when no command was given; empty otherwise.
  std::filesystem::path output_file() const { return command_.empty() ? file_ : std::filesystem::path(); }
  // The file, or the command's name, as a failure names it.
  std::string destination() const { return command_.empty() ? file_.lexically_normal().string() : command_.front(); }
  // The last failure: the destination and the system's reason.
  const FailureDetail& last_failure() const { return last_failure_; }

 private:
  int append_to_file(std::string_view text);
  int run_command(std::string_view input);
  // Remembers why the printer failed and returns `code`.
  int failed(int code, std::string reason);

  std::filesystem::path file_;
  std::vector<std::string> command_;
  std::string page_;
  FailureDetail last_failure_;
};

}  // namespace platform
