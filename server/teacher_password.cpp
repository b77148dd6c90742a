/*
 * Turns passwords into hashes, reads and rewrites the file that holds them, and checks a sign-in
 * against them. On the server's side from_file_text builds a TeacherPasswords, whose matches then
 * answers each attempt. On the command's side run_hash_password_command reads a password, hashes
 * it and has with_teacher_line fit it into the old text. Both sides split the file with lines_of
 * and named_line, so they agree on what a teacher's line is. Plain passwords are wiped from their
 * buffers once hashed.
 */
#include "server/teacher_password.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/services/file_store.h"

namespace classroom {

namespace {

// Takes off both characters, so a file with "\r\n" endings reads the same. Blanks stay, as they
// may belong to a password.
std::string without_line_end(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Goes by the prefix that libsodium's Argon2 strings begin with; the rest is not parsed here.
bool is_hash(std::string_view text) { return text.starts_with("$argon2"); }

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line = without_line_end(std::string(text.substr(0, end)));
    // Empty lines are skipped: "a\r\n\r\nb" gives "a" and "b". A file of line ends alone therefore
    // counts as empty.
    if (!line.empty()) lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "NAME:HASH" split; nothing for a line that is no such pair.
std::optional<std::pair<std::string, std::string>> named_line(std::string_view line) {
  const std::size_t colon = line.find(':');
  // The first colon splits, which works because a name may hold none. A plain password such as
  // "a:b" is no pair, since "b" does not begin like a hash.
  if (colon == std::string_view::npos || !is_hash(line.substr(colon + 1))) return std::nullopt;
  return std::pair{std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))};
}

// One line of standard input, not echoed when it is a terminal.
std::string read_secret_line() {
  termios saved{};
  // False for a pipe or file: then there is no prompt and no terminal setting is touched.
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fprintf(stderr, "Teacher's password: ");
  }
  std::string line;
  // At the end of input the line stays empty, which the command reports as no password given.
  std::getline(std::cin, line);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The reader's Enter was not echoed either, so the cursor is still on the prompt's line.
    std::fprintf(stderr, "\n");
  }
  return without_line_end(line);
}

}  // namespace

std::string hash_password(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  // The string carries its own random salt and cost limits, so checking needs nothing else, and
  // hashing the same password twice gives two different strings.
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return std::string(hash);
}

std::string teacher_name_fault(std::string_view name) {
  // Counts bytes, not letters: a name of two-byte UTF-8 letters may have 20 of them.
  if (name.empty() || name.size() > 40) return "a teacher's name has 1 to 40 characters";
  if (name.front() == ' ' || name.back() == ' ') return "a teacher's name neither starts nor ends with a blank";
  // A ':' would end the name early in NAME:HASH, and a line end would split the line. The cast
  // matters where char is signed: bytes from 0x80 up would be negative there and every accented
  // letter would pass for a control character.
  for (const char ch : name)
    if (ch == ':' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
      return "a teacher's name holds no ':' and no control character";
  return {};
}

std::optional<TeacherPasswords> TeacherPasswords::from_file_text(std::string text, std::string& fault,
                                                                 bool& was_plain) {
  std::vector<std::string> lines = lines_of(text);
  // The lines are copies, so the whole text can be wiped before any of the returns below.
  sodium_memzero(text.data(), text.size());
  was_plain = false;
  if (lines.empty()) {
    fault = "the teacher's password file is empty";
    return std::nullopt;
  }
  // One line that names nobody: the file of a single teacher, as before names.
  if (lines.size() == 1 && !named_line(lines[0])) {
    std::string line = std::move(lines[0]);
    // Set before hashing, so the caller learns that the file held a plain password even when the
    // hash then fails.
    was_plain = !is_hash(line);
    if (!was_plain) return TeacherPasswords({{"", std::move(line)}});
    std::string hash = hash_password(line);
    sodium_memzero(line.data(), line.size());
    if (hash.empty()) {
      fault = "the teacher's password cannot be hashed (out of memory)";
      return std::nullopt;
    }
    return TeacherPasswords({{"", std::move(hash)}});
  }
  std::vector<Teacher> teachers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto pair = named_line(lines[i]);
    const std::string where = "line " + std::to_string(i + 1) + " of the teacher's password file";
    if (!pair) {
      // The line may be a password someone typed in, so it is wiped, and the message does not
      // quote it.
      sodium_memzero(lines[i].data(), lines[i].size());
      fault = where + " is no NAME:HASH (made by --hash-password FILE --teacher NAME)";
      return std::nullopt;
    }
    if (const std::string why = teacher_name_fault(pair->first); !why.empty()) {
      fault = where + ": " + why;
      return std::nullopt;
    }
    // A repeated name is refused because matches could give only one of the two hashes a chance.
    for (const Teacher& teacher : teachers)
      if (teacher.name == pair->first) {
        fault = where + " names " + pair->first + " again";
        return std::nullopt;
      }
    teachers.push_back({pair->first, pair->second});
  }
  // Each line has added one teacher and there was at least one line, so the list is not empty;
  // named() relies on that when it looks at the front.
  return TeacherPasswords(std::move(teachers));
}

std::optional<std::string> TeacherPasswords::matches(std::string_view name, std::string_view password) const {
  const Teacher* found = nullptr;
  // In a file without names the only teacher is "", so a sign-in that gives any name finds nobody.
  for (const Teacher& teacher : teachers_)
    if (teacher.name == name) found = &teacher;
  if (found == nullptr) {
    // As long as a real check: an unknown name is told by nothing.
    static const std::string decoy = hash_password("no teacher has this password");
    // Both ways out refuse: the check is run for its time alone, and even the decoy's own password
    // signs nobody in.
    if (crypto_pwhash_str_verify(decoy.c_str(), password.data(), password.size()) == 0) return std::nullopt;
    return std::nullopt;
  }
  if (crypto_pwhash_str_verify(found->hash.c_str(), password.data(), password.size()) != 0) return std::nullopt;
  return found->name;
}

std::optional<std::string> with_teacher_line(std::string_view text, const std::string& name, const std::string& hash,
                                             std::string& fault) {
  std::string out;
  bool replaced = false;
  // With "Ann:H1" and "Bob:H2" in the text, a new hash for Bob replaces his line in place, while
  // one for Cy goes after it. An empty text skips the loop and yields the new line alone.
  for (const std::string& line : lines_of(text)) {
    const auto pair = named_line(line);
    // One nameless line stops the whole change, because from_file_text would refuse a file that
    // mixes it with named ones.
    if (!pair) {
      fault = "it holds a password without a teacher's name; write a new file (without --teacher), or name every "
              "teacher";
      return std::nullopt;
    }
    if (pair->first == name) {
      out += name + ":" + hash + "\n";
      replaced = true;
    } else {
      out += line + "\n";
    }
  }
  if (!replaced) out += name + ":" + hash + "\n";
  return out;
}

// Returns 2 for what the user gave wrongly (a bad name, no password) and 1 when reading, hashing,
// merging or writing fails. Nothing is written before the last step, so an earlier failure leaves
// the file as it was.
int run_hash_password_command(const std::string& path, const std::string& teacher_name) {
  if (!teacher_name.empty()) {
    if (const std::string why = teacher_name_fault(teacher_name); !why.empty()) {
      std::fprintf(stderr, "algebra serve: --teacher: %s\n", why.c_str());
      return 2;
    }
  }
  std::string old_text;
  std::error_code exists_error;
  // Read before the password is asked for, so an unreadable file is reported before anyone types.
  // A file that does not exist leaves old_text empty and is created with one line.
  if (!teacher_name.empty() && std::filesystem::exists(path, exists_error)) {
    platform::FailureDetail failure;
    if (platform::read_file_at_path(path, old_text, &failure) != 0) {
      std::fprintf(stderr, "algebra serve: cannot read %s: %s\n", path.c_str(), failure.reason.c_str());
      return 1;
    }
  }
  std::string password = read_secret_line();
  if (password.empty()) {
    std::fprintf(stderr, "algebra serve: no password given; nothing written\n");
    return 2;
  }
  const std::string hash = hash_password(password);
  // Wiped before the result is looked at, so the failing path is covered too.
  sodium_memzero(password.data(), password.size());
  if (hash.empty()) {
    std::fprintf(stderr, "algebra serve: the password cannot be hashed (out of memory)\n");
    return 1;
  }
  // Without a name this one line becomes the entire file, replacing whatever it held.
  std::string text = hash + "\n";
  if (!teacher_name.empty()) {
    std::string fault;
    const auto changed = with_teacher_line(old_text, teacher_name, hash, fault);
    if (!changed) {
      std::fprintf(stderr, "algebra serve: %s is not changed: %s\n", path.c_str(), fault.c_str());
      return 1;
    }
    text = *changed;
  }
  if (const int code = platform::write_file_at_path(path, text)) {
    std::fprintf(stderr, "algebra serve: cannot write %s (error %d)\n", path.c_str(), code);
    return 1;
  }
  if (teacher_name.empty())
    std::printf("The password's hash is in %s; start the server with --teacher-password-file %s\n", path.c_str(),
                path.c_str());
  else
    std::printf("%s's password's hash is in %s; start the server with --teacher-password-file %s\n",
                teacher_name.c_str(), path.c_str(), path.c_str());
  return 0;
}

}  // namespace classroom
