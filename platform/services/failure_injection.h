// Failure injection for tests and checks (--fail OP:NAME:CODE[:COUNT]): the
// next COUNT operations of kind OP on NAME fail with CODE before they touch
// anything. OP is open, read, write, lock, print or handover; NAME a file name, a
// program name, or * for any (matched without regard to case); the printer
// answers to the name LPT1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct InjectedFailure {
  std::string operation;
  std::string name;
  int code = 0;
  int remaining = 1;
};

// Reads "OP:NAME:CODE[:COUNT]"; throws std::invalid_argument naming the fault.
InjectedFailure parse_injected_failure(std::string_view entry);

class FailureTable {
 public:
  void add(InjectedFailure failure) { failures_.push_back(std::move(failure)); }
  // The code the next `operation` on `name` must fail with, or 0. A match
  // uses up one of its entry's count.
  int take(std::string_view operation, std::string_view name);

 private:
  std::vector<InjectedFailure> failures_;
};

}  // namespace platform
