// Fuzzes the parser of --fail entries (OP:NAME:CODE[:COUNT]): any text is
// either refused with a message naming the entry, or gives a failure that
// writes back to the same entry and fails exactly COUNT operations.
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/services/failure_injection.h"

namespace {

bool parse(std::string_view entry, platform::InjectedFailure& failure) {
  try {
    failure = platform::parse_injected_failure(entry);
    return true;
  } catch (const std::invalid_argument& e) {
    FUZZ_CHECK(std::string_view(e.what()).starts_with("--fail "));
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view entry(reinterpret_cast<const char*>(data), size);
  platform::InjectedFailure failure;
  if (!parse(entry, failure)) return 0;
  constexpr std::string_view operations[] = {"open", "read", "write", "print", "handover"};
  bool known = false;
  for (std::string_view op : operations) known = known || failure.operation == op;
  FUZZ_CHECK(known);
  FUZZ_CHECK(!failure.name.empty() && failure.name.find(':') == std::string::npos);
  FUZZ_CHECK(failure.code >= 1 && failure.code <= 255);
  FUZZ_CHECK(failure.remaining >= 1);

  const std::string written =
      failure.operation + ":" + failure.name + ":" + std::to_string(failure.code) + ":" + std::to_string(failure.remaining);
  platform::InjectedFailure again;
  FUZZ_CHECK(parse(written, again));
  FUZZ_CHECK(again.operation == failure.operation && again.name == failure.name && again.code == failure.code &&
             again.remaining == failure.remaining);

  // The table fails the operation COUNT times (checked for small counts), then lets it through.
  if (failure.remaining <= 4) {
    platform::FailureTable table;
    const int count = failure.remaining;
    const std::string name = failure.name == "*" ? std::string("ANY.DAT") : failure.name;
    table.add(failure);
    FUZZ_CHECK(table.take(failure.operation == "open" ? "read" : "open", name) == 0);
    for (int i = 0; i < count; ++i) FUZZ_CHECK(table.take(failure.operation, name) == failure.code);
    FUZZ_CHECK(table.take(failure.operation, name) == 0);
  }
  return 0;
}
