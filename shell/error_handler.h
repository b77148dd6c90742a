// The unit program's error handler: shows what went wrong in the work area,
// waits for the space bar, erases the message and lets the failed
// operation be tried again (platform::retry_until_done calls it once per
// failure, so a fault that persists brings the message back).
#pragma once

#include <string>

#include "platform/errors.h"
#include "shared/messages.h"

namespace shell {

struct ShellState;

// The message for an error code: disk errors 70 and 71 ask to check the
// drive; any other code is reported by number.
std::string error_message(int code, course::Language language = course::Language::english);

class UnitErrorHandler final : public platform::ErrorHandler {
 public:
  // `first_row`: where the message starts (12, or 18 in some units).
  UnitErrorHandler(ShellState& shell, int first_row) : shell_(shell), first_row_(first_row) {}
  // Message from column 3 in a width of 36 on a cleared work area; space
  // bar; the message area erased (10, 8·(first_row − 1))-(310, 172).
  void handle(int code) override;

 private:
  ShellState& shell_;
  int first_row_;
};

// For a unit that installs no handler: a failure ends the program
// (platform::ProgramFailed) with the course's own report of the code.
class NoErrorHandler final : public platform::ErrorHandler {
 public:
  void handle(int code) override;
};

}  // namespace shell
