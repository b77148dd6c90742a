// The teacher's password, kept only as a salted hash (Argon2id, through
// libsodium). The password file holds such a hash, written by
// `algebra serve --hash-password FILE`, or the password itself, which is
// hashed when the server starts and never kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace classroom {

class TeacherPassword {
 public:
  // From the password file's text (one line; a final line break is not
  // part of the password). Nothing, with `fault` set, for an empty file or
  // a hash that cannot be made. `was_plain` tells whether the file held
  // the password itself.
  static std::optional<TeacherPassword> from_file_text(std::string text, std::string& fault, bool& was_plain);
  // Takes as long as the hash asks (a tenth of a second or so) on purpose.
  bool matches(std::string_view password) const;

 private:
  explicit TeacherPassword(std::string hash) : hash_(std::move(hash)) {}
  std::string hash_;
};

// The salted hash of `password` in the library's string form; "" when it
// cannot be made (out of memory).
std::string hash_password(std::string_view password);

// `--hash-password FILE`: reads one line from standard input (without echo
// on a terminal) and writes its hash to FILE. Returns the exit status.
int run_hash_password_command(const std::string& path);

}  // namespace classroom
