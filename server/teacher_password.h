// The teachers' passwords, kept only as salted hashes (Argon2id, through
// libsodium). The password file holds one line per teacher, "NAME:HASH",
// written by `algebra serve --hash-password FILE --teacher NAME`; or, as
// before names, one line alone: a hash (from `--hash-password FILE`) or
// the password itself, which is hashed when the server starts and never
// kept. A file of that one line is one teacher without a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classroom {

class TeacherPasswords {
 public:
  // From the password file's text. Nothing, with `fault` set, for an empty
  // file, a bad or repeated name, a named line without a hash, or a hash
  // that cannot be made. `was_plain` tells whether the file held the
  // password itself.
  static std::optional<TeacherPasswords> from_file_text(std::string text, std::string& fault, bool& was_plain);
  // True when the file names its teachers (the sign-in then asks for a name).
  bool named() const { return !teachers_.front().name.empty(); }
  // The teacher's name when `password` is theirs (the unnamed teacher's
  // name is ""): nothing for a wrong password or an unknown name. Takes as
  // long as one hash check asks (a tenth of a second or so) on purpose,
  // also for a name nobody has, so that the time tells no names.
  std::optional<std::string> matches(std::string_view name, std::string_view password) const;

 private:
  struct Teacher {
    std::string name;
    std::string hash;
  };
  explicit TeacherPasswords(std::vector<Teacher> teachers) : teachers_(std::move(teachers)) {}
  std::vector<Teacher> teachers_;  // never empty
};

// The salted hash of `password` in the library's string form; "" when it
// cannot be made (out of memory).
std::string hash_password(std::string_view password);

// "" when `name` may name a teacher (1 to 40 bytes, no ':' or control
// character, no blank at either end); else why not.
std::string teacher_name_fault(std::string_view name);

// The password file's text with `name`'s line set to `hash` (added at the
// end, or in place of their line); nothing, with `fault` set, when `text`
// holds a teacher without a name (that file is written anew, without
// --teacher).
std::optional<std::string> with_teacher_line(std::string_view text, const std::string& name, const std::string& hash,
                                             std::string& fault);

// `--hash-password FILE [--teacher NAME]`: reads one line from standard
// input (without echo on a terminal) and writes its hash to FILE (with a
// name: adds or replaces that teacher's line, keeping the others). Returns
// the exit status.
int run_hash_password_command(const std::string& path, const std::string& teacher_name);

}  // namespace classroom
