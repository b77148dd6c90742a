/*
 * Turns error codes and failure details into plain words through two small lookup tables, and
 * reports a failure both to the trace, in separate fields, and to the user, as one sentence.
 */
#include "platform/errors.h"

#include <algorithm>
#include <array>

#include "platform/platform.h"

namespace platform {

namespace {

struct CodeMeaning {
  int code;
  std::string_view meaning;
};

// Searched from the top by code. The size must match the entries: a spare one would have code 0
// and an empty meaning, and so would answer for error::ok, which now gives "error 0".
constexpr std::array<CodeMeaning, 15> code_meanings{{
    {error::device_timeout, "printer time-out"},
    {error::device_fault, "printer fault"},
    {error::out_of_paper, "printer out of paper"},
    {error::bad_file_name, "bad file name"},
    {error::file_not_found, "file not found"},
    {error::device_io, "device I/O error"},
    {error::disk_full, "disk full"},
    {error::input_past_end, "input past end of file"},
    {error::bad_record_number, "bad record number"},
    {error::bad_file_name_64, "bad file name"},
    {error::too_many_files, "too many files"},
    {error::permission_denied, "permission denied"},
    {error::disk_not_ready, "disk not ready"},
    {error::path_file_access, "path/file access error"},
    {error::path_not_found, "path not found"},
}};

struct OperationWords {
  std::string_view operation;
  std::string_view words;
};

constexpr std::array<OperationWords, 6> operation_words{{
    {"open", "cannot open"},
    {"read", "cannot read"},
    {"write", "cannot write"},
    {"lock", "cannot lock"},
    {"print", "cannot print to"},
    {"start", "cannot start"},
}};

}  // namespace

std::string error_meaning(int code) {
  // Codes 52 and 64 both give "bad file name"; an unlisted code such as 99 gives "error 99".
  const auto found = std::ranges::find(code_meanings, code, &CodeMeaning::code);
  if (found != code_meanings.end()) return std::string(found->meaning);
  return "error " + std::to_string(code);
}

std::string describe_failure(const FailureDetail& failure, int code) {
  const std::string code_text = "error " + std::to_string(code);
  // Without an operation there is no sentence to build, so any path or reason is left out too.
  if (failure.operation.empty()) return code_text;
  return describe_failure(failure) + " (" + code_text + ")";
}

std::string describe_failure(const FailureDetail& failure) {
  const auto found = std::ranges::find(operation_words, failure.operation, &OperationWords::operation);
  // An operation outside the table still reads well: "rename" becomes "cannot rename".
  std::string text = found != operation_words.end() ? std::string(found->words) : "cannot " + failure.operation;
  // Empty parts take their separators with them: "read" with path "A.DAT" and no reason gives
  // "cannot read A.DAT".
  if (!failure.path.empty()) text += " " + failure.path;
  if (!failure.reason.empty()) text += ": " + failure.reason;
  return text;
}

// Takes the detail as it stands at this moment; retry_until_done calls this before the handler,
// whose own platform calls therefore cannot come in between.
void trace_error(Platform& platform, int code) { trace_error(platform, code, platform.last_failure()); }

void trace_error(Platform& platform, int code, const FailureDetail& failure) {
  platform.trace("error", {{"code", static_cast<long long>(code)},
                           {"operation", failure.operation},
                           {"path", failure.path},
                           {"reason", failure.reason}});
  platform.tell_user(describe_failure(failure, code));
}

}  // namespace platform
