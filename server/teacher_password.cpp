/*
 * Turns the teacher's password into a salted hash and checks sign-ins against it. The command
 * reads one line from standard input and writes its hash to a file; from_file_text later takes
 * such a file's text, or a plain password that it hashes on the spot. Both paths share
 * hash_password, whose empty result means failure, and both overwrite the plain text once it is
 * hashed.
 */
#include "server/teacher_password.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/services/file_store.h"

namespace classroom {

namespace {

std::string without_line_end(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

bool is_hash(std::string_view text) { return text.starts_with("$argon2"); }

// One line of standard input, not echoed when it is a terminal.
std::string read_secret_line() {
  // Echo is turned off only for a terminal whose settings could be read, since they must be put
  // back afterwards; piped input gets no prompt.
  termios saved{};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fprintf(stderr, "Teacher's password: ");
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
  }
  return without_line_end(line);
}

}  // namespace

std::string hash_password(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return std::string(hash);
}

std::optional<TeacherPassword> TeacherPassword::from_file_text(std::string text, std::string& fault,
                                                               bool& was_plain) {
  text = without_line_end(std::move(text));
  was_plain = !is_hash(text);
  if (text.empty()) {
    fault = "the teacher's password file is empty";
    return std::nullopt;
  }
  if (!was_plain) return TeacherPassword(std::move(text));
  std::string hash = hash_password(text);
  // Wiped before the result is checked, so the failure path clears this buffer too; unlike a plain
  // memset, sodium_memzero is not optimised away.
  sodium_memzero(text.data(), text.size());
  if (hash.empty()) {
    fault = "the teacher's password cannot be hashed (out of memory)";
    return std::nullopt;
  }
  return TeacherPassword(std::move(hash));
}

bool TeacherPassword::matches(std::string_view password) const {
  // The stored string carries its own salt and cost limits. Hashing the password again and
  // comparing strings would fail, as each hash gets a fresh salt.
  return crypto_pwhash_str_verify(hash_.c_str(), password.data(), password.size()) == 0;
}

int run_hash_password_command(const std::string& path) {
  std::string password = read_secret_line();
  if (password.empty()) {
    std::fprintf(stderr, "algebra serve: no password given; nothing written\n");
    return 2;
  }
  const std::string hash = hash_password(password);
  sodium_memzero(password.data(), password.size());
  if (hash.empty()) {
    std::fprintf(stderr, "algebra serve: the password cannot be hashed (out of memory)\n");
    return 1;
  }
  if (const int code = platform::write_file_at_path(path, hash + "\n")) {
    std::fprintf(stderr, "algebra serve: cannot write %s (error %d)\n", path.c_str(), code);
    return 1;
  }
  std::printf("The password's hash is in %s; start the server with --teacher-password-file %s\n", path.c_str(),
              path.c_str());
  return 0;
}

}  // namespace classroom
