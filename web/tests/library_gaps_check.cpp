// Checks the web build's stand-ins for the missing C++20 library parts
// (web/cxx20_library_gaps.h) against what the standard library gives:
// run under node by .ci/test after the web build; status 0 when all hold.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Raised only by expect; main turns it into the closing message and the exit status.
int failures = 0;

// A failed check is reported and counted but does not stop the run, so one run lists all failures.
void expect(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
  }
}

struct Written {
  double value;
  const char* text;  // what std::to_chars writes (shortest, fixed on a tie)
};
// 0.000123 is the tie: it and 1.23e-04 both take 8 characters, so fixed wins. The last row,
// written fixed, shows the exact value of the nearest double, hence the ending 768 rather than
// 789.
const Written written[] = {
    {0.1, "0.1"}, {1.5, "1.5"}, {100, "100"}, {36000, "36000"}, {12.5, "12.5"}, {-2.25, "-2.25"},
    {0.000123, "0.000123"}, {123456.789, "123456.789"}, {1e16, "1e+16"}, {1e21, "1e+21"}, {5e-324, "5e-324"},
    {1234567890123456789.0, "1234567890123456768"},
};

struct Read {
  const char* text;
  double value;      // what is read (the value stays 7 on a failure)
  std::size_t used;  // characters read
  std::errc error;
};
// "1e999" is consumed whole (5 characters) although its value is rejected, while "0x10" stops
// after the 0.
const Read read[] = {
    {"12.5", 12.5, 4, std::errc{}},           {"3s", 3, 1, std::errc{}},
    {"-0.25", -0.25, 5, std::errc{}},         {"0x10", 0, 1, std::errc{}},
    {" 5", 7, 0, std::errc::invalid_argument}, {"+5", 7, 0, std::errc::invalid_argument},
    {"", 7, 0, std::errc::invalid_argument},   {"abc", 7, 0, std::errc::invalid_argument},
    {"1e999", 7, 5, std::errc::result_out_of_range}, {"5e-324", 5e-324, 6, std::errc{}},
};

// Has no operator<, so sorting it works only through the projection onto its member.
struct Slot {
  int slot;
};

}  // namespace

int main() {
  for (const Written& w : written) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, w.value);
    // to_chars writes no terminating zero, so the text is bounded by result.ptr.
    expect(result.ec == std::errc{} && std::string(text, result.ptr) == w.text,
           std::string("to_chars ") + w.text + " gave " + std::string(text, result.ptr));
  }
  for (const Read& r : read) {
    // No row reads a 7, so a 7 afterwards shows that the value was left alone.
    double value = 7;
    const std::string_view text = r.text;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // For invalid_argument the stop position is not compared; the other rows must match `used`
    // too.
    expect(value == r.value && result.ec == r.error &&
               (r.error == std::errc::invalid_argument || static_cast<std::size_t>(result.ptr - text.data()) == r.used),
           std::string("from_chars \"") + r.text + "\"");
  }
  std::vector<Slot> slots{{3}, {1}, {2}};
  // The {} keeps the default less-than, applied here to the projected slot numbers.
  std::ranges::sort(slots, {}, &Slot::slot);
  expect(slots[0].slot == 1 && slots[1].slot == 2 && slots[2].slot == 3, "ranges::sort with a projection");
  const std::string typed = "a-b-c";
  expect(std::ranges::count(typed, '-') == 2, "ranges::count");
  expect(std::ranges::find(typed, 'b') == typed.begin() + 2 && std::ranges::find(typed, 'x') == typed.end(),
         "ranges::find");
  expect(std::ranges::any_of(typed, [](char c) { return c == 'b'; }) &&
             !std::ranges::all_of(typed, [](char c) { return c == 'a'; }),
         "ranges::any_of and all_of");
  // Setting bit 32 folds ASCII case: 'A' is 65, and 65 | 32 gives 97, 'a'.
  const auto same_letter = [](char x, char y) { return (x | 32) == (y | 32); };
  // "ab" matches the start of "abc" letter for letter, so only the length check can tell them
  // apart.
  expect(std::ranges::equal(std::string("ab"), std::string("AB"), same_letter) &&
             !std::ranges::equal(std::string("ab"), std::string("abc"), same_letter),
         "ranges::equal of unequal lengths");
  // The success text has no %d; printf ignores the surplus argument.
  std::printf(failures == 0 ? "library gaps: all hold\n" : "library gaps: %d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
