/*
 * Prints lines of text, either by appending them to a file or by piping whole pages into a
 * command; an empty command_ selects the file. File output is written line by line, while command
 * output gathers in page_ until a form feed starts the command, and the destructor sends what is
 * left. Failures come back as error codes, with the reason kept in last_failure_.
 */
#include "platform/services/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/errors.h"

extern char** environ;

namespace platform {

// Splits at blanks and tabs outside quotes. Quotes may open in the middle of a word, so -o"a b" is
// the single word -oa b.
std::vector<std::string> split_command_line(std::string_view command_line) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word because a quoted empty string counts as a word: lp "" gives two, the
  // second one empty.
  bool in_word = false;
  bool quoted = false;
  for (std::size_t i = 0; i < command_line.size(); ++i) {
    const char ch = command_line[i];
    if (quoted) {
      if (ch == '"') {
        quoted = false;
      } else if (ch == '\\' && i + 1 < command_line.size() &&
                 (command_line[i + 1] == '"' || command_line[i + 1] == '\\')) {
        word += command_line[++i];
      } else {
        word += ch;
      }
    } else if (ch == '"') {
      quoted = true;
      in_word = true;
    } else if (ch == ' ' || ch == '\t') {
      if (in_word) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is cleared before the next word.
      word.clear();
      in_word = false;
    } else {
      word += ch;
      in_word = true;
    }
  }
  if (quoted) throw std::invalid_argument("printer command: unterminated quote");
  if (in_word) words.push_back(std::move(word));
  if (words.empty()) throw std::invalid_argument("printer command: empty");
  return words;
}

Printer::Printer(std::filesystem::path file, std::vector<std::string> command)
    : file_(std::move(file)), command_(std::move(command)) {}

// A destructor has no code to return, so a failure goes to stderr. The leftover page is sent
// without a form feed.
Printer::~Printer() {
  if (!command_.empty() && !page_.empty()) {
    if (run_command(page_) != error::ok)
      std::fprintf(stderr, "algebra: the printer command failed; the last page was not printed\n");
  }
}

int Printer::print_line(std::string_view line) {
  // The cut comes before the newline is added, so an overlong line still ends in one.
  std::string text(line.substr(0, printer_columns));
  text += '\n';
  if (command_.empty()) return append_to_file(text);
  page_ += text;
  return error::ok;
}

int Printer::form_feed() {
  if (command_.empty()) return append_to_file("\f");
  // The form feed goes into a copy and page_ is cleared only on success. After a failure the lines
  // stay, and the next form feed sends them again.
  const std::string page = page_ + "\f";
  if (const int code = run_command(page)) return code;
  page_.clear();
  return error::ok;
}

int Printer::failed(int code, std::string reason) {
  last_failure_ = {"print", destination(), std::move(reason)};
  return code;
}

int Printer::append_to_file(std::string_view text) {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return failed(error::device_fault, std::strerror(errno));
  // write may take fewer bytes than offered: if 50 of 81 are taken, the next round offers the
  // other 31.
  std::size_t done = 0;
  std::string reason;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      reason = written < 0 ? std::strerror(errno) : "nothing could be written";
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  // close can report a write error late; an earlier reason is kept.
  if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
  return reason.empty() ? error::ok : failed(error::device_fault, std::move(reason));
}

// Feeds input to the command and waits for it to end. device_timeout means it could not be
// started, device_fault that something failed afterwards. command_ must not be empty, which both
// callers check.
int Printer::run_command(std::string_view input) {
  int to_child[2];
  // Close-on-exec keeps the child from holding the write end of its own input, which would hide
  // the end of input from it. The copy made on stdin stays open.
  if (::pipe2(to_child, O_CLOEXEC) != 0) return failed(error::device_timeout, std::strerror(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  // The command's output goes to stderr, so it does not mix with this program's stdout.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // The child starts with the default reactions to a closed pipe and to the
  // file-size limit even though we ignore them here.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (std::string& word : command_) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  // The error number is the return value, not errno. No shell is involved; argv[0] is looked up in
  // PATH.
  const int spawn_result = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(to_child[0]);
  if (spawn_result != 0) {
    ::close(to_child[1]);
    return failed(error::device_timeout, std::string("the command cannot be started: ") + std::strerror(spawn_result));
  }

  // A command that stops reading early must not end this program: writes
  // into its closed pipe fail with EPIPE instead of raising the signal.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  bool written_all = true;
  std::size_t done = 0;
  while (done < input.size()) {
    const ssize_t written = ::write(to_child[1], input.data() + done, input.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // Not returned at once: the child must still be waited for, and its exit status explains
      // more. If it exits with 1 without reading, that status is reported rather than the broken
      // pipe.
      written_all = false;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  ::close(to_child[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);

  int status = 0;
  // The write end is closed by now, so a command reading to the end of its input can finish;
  // waiting earlier could block forever.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return failed(error::device_fault, std::strerror(errno));
  }
  if (WIFSIGNALED(status))
    return failed(error::device_fault, "the command was ended by signal " + std::to_string(WTERMSIG(status)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return failed(error::device_fault, "the command ended with status " + std::to_string(WEXITSTATUS(status)));
  if (!written_all) return failed(error::device_fault, "the command did not read the whole page");
  return error::ok;
}

}  // namespace platform
