// Fuzzes the activity log's line parser (the report reads ACTIVITY.LOG, a
// file anyone may edit): any bytes as a line either are no visit, or are a
// visit whose fields keep their ranges and which writes back to a line that
// reads as the same visit.
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "shared/activity_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto entry = course::parse_activity_line(line);
  if (!entry) return 0;
  FUZZ_CHECK(entry->record_number >= 1);
  FUZZ_CHECK(entry->unit >= 1 && entry->unit <= 9);
  FUZZ_CHECK(entry->lesson >= 0 && entry->lesson <= 5);
  FUZZ_CHECK(entry->mode >= 0 && entry->mode <= 4);
  FUZZ_CHECK(entry->right >= 0 && entry->right <= entry->tried);
  FUZZ_CHECK(entry->seconds >= 0);
  FUZZ_CHECK(!entry->last_name.empty() && !entry->first_name.empty());
  std::string written = course::activity_line(*entry);
  FUZZ_CHECK(!written.empty() && written.back() == '\n');
  written.pop_back();
  FUZZ_CHECK(course::parse_activity_line(written) == entry);
  return 0;
}
