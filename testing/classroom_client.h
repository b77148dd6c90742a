// The tests' side of a classroom: the real `algebra serve` started as a
// process on a free port, scripted student pages over WebSocket (keeping
// the screen as a page does and typing a key each time the course waits
// for one), and plain HTTP exchanges.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/server/screen_update.h"
#include "platform/raster/framebuffer.h"
#include "platform/raster/text.h"

namespace classroom::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

// Lets process `pid` (0: this one) run only on `cpus`; false when refused.
inline bool pin_to_processors(pid_t pid, const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int cpu : cpus) CPU_SET(cpu, &set);
  return ::sched_setaffinity(pid, sizeof set, &set) == 0;
}

// `algebra serve ARGS --listen 127.0.0.1:0`, its address read from what it prints.
class ServerProcess {
 public:
  // `open_files`: the server's open-file limit (soft and hard), as a
  // machine with a low limit has it.
  // `cpus`: the processors it may run on (none: any), as a machine of its
  // own has them.
  explicit ServerProcess(std::vector<std::string> args, const std::string& standard_input = "",
                         std::optional<rlim_t> open_files = std::nullopt, const std::vector<int>& cpus = {}) {
    int out[2];
    int in[2];
    if (::pipe(out) != 0 || ::pipe(in) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(in[0], STDIN_FILENO);
      ::close(out[0]);
      ::close(in[1]);
      if (open_files) {
        const rlimit files{*open_files, *open_files};
        ::setrlimit(RLIMIT_NOFILE, &files);
      }
      if (!cpus.empty() && !pin_to_processors(0, cpus)) ::_exit(126);
      std::vector<std::string> all{ALGEBRA_EXECUTABLE, "serve", "--listen", "127.0.0.1:0"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& arg : all) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    if (!standard_input.empty()) (void)!::write(in[1], standard_input.data(), standard_input.size());
    ::close(in[1]);
    output_ = ::fdopen(out[0], "r");
    char line[512];
    while (std::fgets(line, sizeof line, output_) != nullptr) {
      const std::string text = line;
      printed_ += text;
      const std::string marker = "Students open http://127.0.0.1:";
      if (text.starts_with(marker)) port_ = static_cast<unsigned short>(std::stoi(text.substr(marker.size())));
      if (text.starts_with("Records in ")) break;  // the last line it prints at start
    }
  }
  ~ServerProcess() {
    if (pid_ > 0 && !stopped_) stop();
    if (output_ != nullptr) std::fclose(output_);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  // What it printed when it started.
  const std::string& printed() const { return printed_; }
  bool started() const { return port_ != 0; }
  // SIGTERM, then the exit status (-1 for a death by signal).
  int stop() {
    stopped_ = true;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
  std::string printed_;
  unsigned short port_ = 0;
  bool stopped_ = false;
};

// A loopback address of its own for each scripted computer (127.1.0.1,
// 127.1.0.2, ...; every 127.x.y.z reaches the server on 127.0.0.1), so
// that a class of them is not counted as one computer's connections.
inline std::string next_loopback_address() {
  static std::atomic<unsigned> used{0};
  const unsigned n = used++;
  return "127.1." + std::to_string(n / 250 % 250) + "." + std::to_string(n % 250 + 1);
}

// A socket connected to the server on `port` from `source`.
inline void connect_from(tcp::socket& socket, unsigned short port, const std::string& source) {
  socket.open(tcp::v4());
  socket.bind({net::ip::make_address(source), 0});
  socket.connect({net::ip::make_address("127.0.0.1"), port});
}

// What a shell command prints on its standard output.
inline std::string command_output(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  ::pclose(pipe);
  return out;
}

// The class report of `dir`, as `algebra report` prints it (CSV).
inline std::string report_csv(const std::filesystem::path& dir) {
  return command_output(std::string(ALGEBRA_EXECUTABLE) + " report --data-dir '" + dir.string() + "'");
}

// One HTTP exchange on a fresh connection: the raw request as given, the
// whole raw response (until the server closes, or 20 seconds pass).
inline std::string http_exchange(unsigned short port, const std::string& request,
                                 const std::string& source = next_loopback_address()) {
  net::io_context ioc;
  tcp::socket socket(ioc);
  connect_from(socket, port, source);
  beast::error_code error;
  // A server that refuses a request part way closes before reading it all.
  net::write(socket, net::buffer(request), error);
  std::string response;
  char chunk[4096];
  std::function<void(beast::error_code, std::size_t)> on_read = [&](beast::error_code read_error, std::size_t n) {
    response.append(chunk, n);
    if (!read_error) socket.async_read_some(net::buffer(chunk), on_read);
  };
  socket.async_read_some(net::buffer(chunk), on_read);
  ioc.run_for(std::chrono::seconds(20));
  return response;
}

inline std::string http_get(unsigned short port, const std::string& target, const std::string& headers = "",
                            const std::string& source = next_loopback_address()) {
  return http_exchange(port, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers + "\r\n",
                       source);
}

inline std::string http_post(unsigned short port, const std::string& target, const std::string& body,
                             const std::string& headers = "", const std::string& source = next_loopback_address()) {
  return http_exchange(port,
                       "POST " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers +
                           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body,
                       source);
}

// The class report's rows (CSV) split at commas, without the header: the
// tests' names and numbers hold no comma.
inline std::vector<std::vector<std::string>> report_rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    std::string field;
    while (std::getline(row, field, ',')) fields.push_back(field);
    if (fields.size() >= 9) rows.push_back(std::move(fields));
  }
  return rows;
}
inline std::vector<std::vector<std::string>> report_rows(const std::filesystem::path& dir) {
  return report_rows(report_csv(dir));
}

inline std::string lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Practice problems tried, over all lessons, by each student (by "last first"
// in small letters) of the class report's rows.
inline std::map<std::string, int> tried_by_student(const std::vector<std::vector<std::string>>& rows) {
  std::map<std::string, int> tried;
  for (const auto& fields : rows) {
    const bool unit_test = fields[4].find("est") != std::string::npos && fields[5] == "20";
    tried[lower(fields[0] + " " + fields[1])] += unit_test ? 0 : std::stoi(fields[5]);
  }
  return tried;
}
inline std::map<std::string, int> tried_by_student(const std::filesystem::path& dir) {
  return tried_by_student(report_rows(dir));
}

// Fields of /proc/PID/stat after the command's closing parenthesis (the
// command may hold blanks): the first is field 3 of proc(5). None once the
// process is gone.
inline std::vector<std::string> stat_fields(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  std::vector<std::string> fields;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(line.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// Processor seconds the process has used (user and system); 0 once it is gone.
inline double cpu_seconds(pid_t pid) {
  const std::vector<std::string> fields = stat_fields(pid);
  // utime and stime are fields 14 and 15.
  if (fields.size() < 13) return 0;
  return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The value of a response's header `name` ("" when it has none).
inline std::string header_of(const std::string& response, const std::string& name) {
  const auto at = response.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 4;
  return response.substr(start, response.find("\r\n", start) - start);
}

inline int status_of(const std::string& response) {
  return response.size() > 12 ? std::stoi(response.substr(9, 3)) : 0;
}
inline std::string body_of(const std::string& response) {
  const auto at = response.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : response.substr(at + 4);
}

// A scripted student page (or, opened at another address with headers, a
// teacher's socket: its cookie and the page's Origin).
class StudentClient {
 public:
  // `target`: the socket's address; `cookie`: the page's cookies, sent with
  // the socket's request as a browser sends them (the teacher's sign-in; a
  // proxy's sticky routing reads them).
  explicit StudentClient(unsigned short port, const std::string& source = next_loopback_address(),
                         const std::string& target = "/ws", const std::string& cookie = "")
      : ws_(ioc_) {
    connect_from(ws_.next_layer(), port, source);
    // As a browser's socket: each key leaves at once.
    ws_.next_layer().set_option(tcp::no_delay(true));
    const std::string host = "127.0.0.1:" + std::to_string(port);
    if (!cookie.empty())
      ws_.set_option(websocket::stream_base::decorator([cookie, host](websocket::request_type& request) {
        request.set(beast::http::field::cookie, cookie);
        request.set(beast::http::field::origin, "http://" + host);
      }));
    // A server that never answers the upgrade fails the test instead of hanging it.
    beast::error_code error = net::error::timed_out;
    ws_.async_handshake(host, target, [&](beast::error_code e) { error = e; });
    ioc_.run_for(std::chrono::seconds(20));
    if (error == net::error::timed_out) {
      beast::error_code ignored;
      ws_.next_layer().close(ignored);
      ioc_.restart();
      ioc_.run();
      throw std::runtime_error("no answer to the socket's upgrade for 20 seconds");
    }
    if (error) throw beast::system_error(error);
  }

  // A message to the server; one the server closed the connection before
  // is lost (what it answered is read next).
  void send(const std::string& text) {
    sent_at_ = std::chrono::steady_clock::now();
    answered_ = false;
    beast::error_code error;
    ws_.text(true);
    ws_.write(net::buffer(text), error);
  }
  void send_binary(const std::string& bytes) {
    beast::error_code error;
    ws_.binary(true);
    ws_.write(net::buffer(bytes), error);
  }

  // The next text message, applying the screen updates before it; nothing
  // once the server closed the connection (close_code() then says why).
  std::optional<std::string> next_text() {
    while (auto message = next_message())
      if (*message) return last_text_;
    return std::nullopt;
  }
  // The next message: true for a text (then in last_text_), false for a
  // screen update (applied); nothing once closed.
  std::optional<bool> next_message() {
    beast::flat_buffer buffer;
    beast::error_code error = net::error::timed_out;
    bool done = false;
    ws_.async_read(buffer, [&](beast::error_code e, std::size_t) {
      error = e;
      done = true;
    });
    ioc_.restart();
    ioc_.run_for(std::chrono::seconds(20));
    if (!done) {
      // A server that stopped answering: the test fails instead of hanging.
      drop();
      ioc_.restart();
      ioc_.run();
      throw std::runtime_error("no message from the server for 20 seconds");
    }
    if (error) {
      closed_ = true;
      return std::nullopt;
    }
    std::string message = beast::buffers_to_string(buffer.data());
    if (!answered_) {
      answered_ = true;
      answer_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent_at_).count();
    }
    bytes_received_ += message.size();
    if (ws_.got_text()) {
      if (message == "wait") waiting_ = true;
      if (message.starts_with("notice")) unread_notices_.push_back(message);
      last_text_ = std::move(message);
      return true;
    }
    ++screens_;
    last_update_bytes_ = message.size();
    if (keeps_screen_ && !platform::apply_screen_update(message, screen_))
      throw std::runtime_error("a bad screen update");
    return false;
  }
  // Whether the page keeps its screen (and checks each update); a bench's
  // pages, which only time the answers, need not.
  void keep_screen(bool keep) { keeps_screen_ = keep; }
  // Reads, applying screen updates, until the screen is `want`; false when
  // the connection closed first. (A text message on the way is passed over.)
  bool read_until_screen(const platform::ScreenPixels& want) {
    while (screen_ != want)
      if (!next_message()) return false;
    return true;
  }
  // The next notice line of the page ("notice ..."), whether it came while
  // the test was waiting for something else or comes now; "" when closed.
  std::string read_notice() {
    while (unread_notices_.empty())
      if (!next_text()) return {};
    std::string notice = std::move(unread_notices_.front());
    unread_notices_.erase(unread_notices_.begin());
    return notice;
  }
  // Reads until a text message that starts with `prefix`; returns it ("" when closed first).
  std::string read_until(const std::string& prefix) {
    while (auto text = next_text())
      if (text->starts_with(prefix)) return *text;
    return {};
  }

  // Starts a course; returns its token ("" when refused).
  std::string start(const std::string& code = "") {
    send("start " + code);
    const std::string session = read_until("session ");
    return session.empty() ? std::string() : session.substr(8);
  }
  bool resume(const std::string& token) {
    send("resume " + token);
    for (;;) {
      const auto text = next_text();
      if (!text || *text == "expired") return false;
      if (text->starts_with("session ")) return true;
    }
  }
  // Waits until the course waits for a key, then types it.
  void type(const std::string& key) {
    if (!waiting_ && read_until("wait").empty()) throw std::runtime_error("closed while waiting to type " + key);
    waiting_ = false;
    send("key " + key);
  }
  void type_all(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) type(key);
  }
  // Drops the connection without a close handshake (a closed tab, a lost network).
  void drop() {
    beast::error_code ignored;
    ws_.next_layer().close(ignored);
    closed_ = true;
  }

  bool closed() const { return closed_; }
  int close_code() const { return static_cast<int>(ws_.reason().code); }
  const platform::ScreenPixels& screen() const { return screen_; }
  // The page's screen read as the 25 x 40 text grid (decode_text_grid).
  std::vector<std::string> screen_text() const {
    platform::Framebuffer fb;
    for (int y = 0; y < platform::screen_height; ++y)
      for (int x = 0; x < platform::screen_width; ++x)
        fb.set_pixel(x, y, screen_[static_cast<std::size_t>(y * platform::screen_width + x)]);
    return platform::decode_text_grid(fb);
  }
  int screens() const { return screens_; }
  std::size_t bytes_received() const { return bytes_received_; }
  std::size_t last_update_bytes() const { return last_update_bytes_; }
  // Seconds from the last message sent to the first message after it.
  double answer_seconds() const { return answer_seconds_; }

 private:
  net::io_context ioc_;
  websocket::stream<tcp::socket> ws_;
  platform::ScreenPixels screen_{};
  int screens_ = 0;
  std::size_t bytes_received_ = 0;
  std::size_t last_update_bytes_ = 0;
  bool closed_ = false;
  std::vector<std::string> unread_notices_;  // notices not yet taken by read_notice
  bool waiting_ = false;  // the course waits for a key and none was typed since
  std::string last_text_;
  std::chrono::steady_clock::time_point sent_at_{};
  bool answered_ = true;
  double answer_seconds_ = 0;
  bool keeps_screen_ = true;
};

// Key names typed one by one ("ann" is "a", "n", "n").
inline std::vector<std::string> letters(const std::string& text) {
  std::vector<std::string> out;
  for (const char ch : text) out.emplace_back(1, ch);
  return out;
}

// From the sign-in of the volume 1 menu: a student signs in and starts
// Practice of lesson 1 of the third unit.
inline std::vector<std::string> sign_in_and_practise(const std::string& first, const std::string& last) {
  std::vector<std::string> keys = letters(first);
  keys.push_back("Enter");
  for (const std::string& key : letters(last)) keys.push_back(key);
  for (const char* key : {"Enter", "3", "1", "3"}) keys.emplace_back(key);
  return keys;
}
// A wrong answer to a Practice problem; the course shows the right one.
inline const std::vector<std::string> wrong_answer{"0", "Enter"};
// To the next problem after a judged answer.
inline const std::vector<std::string> next_problem{"Right"};
// After a judged answer: back through the mode menu and the unit's
// contents to the volume menu, which saves the unit's work.
inline const std::vector<std::string> back_to_menu{"Left", "4", "6"};

// `problems` wrong answers in a row, on from the first problem of a Practice.
inline std::vector<std::string> wrong_answers(int problems) {
  std::vector<std::string> keys;
  for (int p = 0; p < problems; ++p) {
    if (p > 0) keys.insert(keys.end(), next_problem.begin(), next_problem.end());
    keys.insert(keys.end(), wrong_answer.begin(), wrong_answer.end());
  }
  return keys;
}
// The same, then back to the volume menu, which saves them.
inline std::vector<std::string> answers_then_menu(int problems) {
  std::vector<std::string> keys = wrong_answers(problems);
  keys.insert(keys.end(), back_to_menu.begin(), back_to_menu.end());
  return keys;
}

}  // namespace classroom::testing
