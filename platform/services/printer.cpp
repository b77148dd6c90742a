#include "platform/services/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/errors.h"

extern char** environ;

namespace platform {

std::vector<std::string> split_command_line(std::string_view command_line) {
  std::vector<std::string> words;
  std::string word;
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

Printer::~Printer() {
  if (!command_.empty() && !page_.empty()) {
    if (run_command(page_) != error::ok)
      std::fprintf(stderr, "algebra: the printer command failed; the last page was not printed\n");
  }
}

int Printer::print_line(std::string_view line) {
  std::string text(line.substr(0, printer_columns));
  text += '\n';
  if (command_.empty()) return append_to_file(text);
  page_ += text;
  return error::ok;
}

int Printer::form_feed() {
  if (command_.empty()) return append_to_file("\f");
  const std::string page = page_ + "\f";
  if (const int code = run_command(page)) return code;
  page_.clear();
  return error::ok;
}

int Printer::append_to_file(std::string_view text) {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return error::device_fault;
  std::size_t done = 0;
  int code = error::ok;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      code = error::device_fault;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (::close(fd) != 0 && code == error::ok) code = error::device_fault;
  return code;
}

int Printer::run_command(std::string_view input) {
  int to_child[2];
  if (::pipe2(to_child, O_CLOEXEC) != 0) return error::device_timeout;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // The child starts with the default reaction to a closed pipe even though
  // we ignore it here.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (std::string& word : command_) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawn_result = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(to_child[0]);
  if (spawn_result != 0) {
    ::close(to_child[1]);
    return error::device_timeout;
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
      written_all = false;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  ::close(to_child[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return error::device_fault;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !written_all) return error::device_fault;
  return error::ok;
}

}  // namespace platform
