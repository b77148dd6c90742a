/*
 * Turns the command line's options into a running server: it checks them, plans how many students
 * the open file limit allows, builds the classroom and the HTTP server on it, prints the addresses
 * and blocks until stopped. The checks come before anything listens, so a bad option or an
 * unreachable records database ends the command with a message. It returns 2 for options it cannot
 * use, 1 when the system or the database does not allow a start, and 0 after an orderly stop.
 */
#include "server/serve_command.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/host_name.hpp>

#include <sodium.h>

#include <cstdio>

#include "platform/services/file_store.h"
#include "platform/backends/server/process_limits.h"
#include "server/class_code.h"
#include "records/postgres_connection.h"
#include "records/postgres_schema.h"
#include "records/records_location.h"
#include "server/classroom.h"
#include "server/http_server.h"
#include "server/teacher_password.h"

namespace classroom {

namespace {

// "ADDRESS:PORT", the address in brackets when it is IPv6 ("[::]:8080").
bool split_listen(const std::string& text, std::string& address, unsigned short& port) {
  // The last colon divides, since an IPv6 address has colons of its own: "[::]:8080" gives "[::]",
  // then "::" without its brackets, and port 8080.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  address = text.substr(0, colon);
  if (address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
  const std::string digits = text.substr(colon + 1);
  // Digits only, and at most five, so stoul can neither throw nor overflow; 99999 still gets
  // through here and is turned down by the range check.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long value = std::stoul(digits);
  if (value > 65535) return false;
  port = static_cast<unsigned short>(value);
  return true;
}

// Gives the host as it stands in a URL, so an IPv6 address gets back the brackets that
// split_listen took off: "::1" becomes "[::1]".
std::string shown_host(const std::string& address) {
  // A wildcard address is reached by the machine's name.
  if (address == "0.0.0.0" || address == "::") return boost::asio::ip::host_name();
  return address.find(':') != std::string::npos ? "[" + address + "]" : address;
}

// Empty when the records database at `records` answers and holds the
// tables this program reads; else why not, naming the database as it may be
// shown. A class is never started on records it cannot store.
std::string records_database_fault(const std::string& records) {
  // The messages use this form and not the location itself, which may hold a password.
  const std::string shown =
      course::printable_records_location({course::RecordsLocation::Kind::database, records});
  // The connection is closed again on leaving this block; it serves the check alone.
  try {
    course::postgres::Connection connection(records);
    course::postgres::require_current_schema(connection);
    return {};
  } catch (const course::postgres::DatabaseError& error) {
    return "no class started on the records database " + shown + ": " + error.what();
  }
}

}  // namespace

int run_serve_command(const ServeOptions& options) {
  // A negative result alone is a failure: sodium_init returns 1 when the library was started
  // before. It comes first because hashing a password needs the library too.
  if (sodium_init() < 0) {
    std::fprintf(stderr, "algebra serve: the cryptography library cannot start\n");
    return 1;
  }
  // Hashing is a command of its own and starts no server, so the options below are not looked at.
  // A teacher's name has a meaning only here, which is why it is turned down once this line is
  // passed.
  if (!options.hash_password.empty()) return run_hash_password_command(options.hash_password, options.teacher_name);
  if (!options.teacher_name.empty()) {
    std::fprintf(stderr, "algebra serve: --teacher names whose password --hash-password writes\n");
    return 2;
  }

  ServerConfig server;
  if (!split_listen(options.listen, server.address, server.port)) {
    std::fprintf(stderr, "algebra serve: --listen wants ADDRESS:PORT, e.g. 0.0.0.0:8080 (not \"%s\")\n",
                 options.listen.c_str());
    return 2;
  }
  if (!options.password_file.empty()) {
    std::string text;
    platform::FailureDetail failure;
    if (platform::read_file_at_path(options.password_file, text, &failure) != 0) {
      std::fprintf(stderr, "algebra serve: cannot read the password file %s: %s\n", options.password_file.c_str(),
                   failure.reason.c_str());
      return 2;
    }
    std::string fault;
    bool was_plain = false;
    server.teacher_password = TeacherPasswords::from_file_text(std::move(text), fault, was_plain);
    // A password file that cannot be used stops the start, rather than leaving the class without
    // its teacher's page.
    if (!server.teacher_password) {
      std::fprintf(stderr, "algebra serve: %s\n", fault.c_str());
      return 2;
    }
    if (was_plain)
      std::fprintf(stderr,
                   "algebra serve: %s holds the password itself; `algebra serve --hash-password FILE` writes a "
                   "file that holds only its hash\n",
                   options.password_file.c_str());
  }
  if (!options.trusted_proxy.empty()) {
    boost::system::error_code error;
    // The error code form is used so that a mistyped address gives a message instead of an
    // exception.
    server.trusted_proxy = boost::asio::ip::make_address(options.trusted_proxy, error);
    if (error) {
      std::fprintf(stderr, "algebra serve: --trusted-proxy wants an IP address (not \"%s\")\n",
                   options.trusted_proxy.c_str());
      return 2;
    }
  }
  server.data_dir = options.data_dir;
  server.records = options.records;
  server.title = options.title;
  server.language = options.language;
  const bool auto_code = options.class_code == "auto";
  server.class_code = auto_code ? unguessable_class_code() : options.class_code;
  server.max_message_bytes = static_cast<std::size_t>(options.max_message_bytes);
  server.help = {.after_wrong = options.help_after_wrong, .after_idle_minutes = options.help_after_idle_minutes};

  // A write past a file size limit fails as a full disk does (and is retried).
  platform::ignore_file_size_signal();
  // The limit is raised before the plan is made, because the plan divides up the descriptors the
  // process may really open, less those in use.
  const platform::OpenFileLimit files = platform::raise_open_file_limit();
  const SocketPlan plan =
      plan_sockets(files.limit, files.in_use, static_cast<std::size_t>(options.max_students),
                   static_cast<std::size_t>(options.connections_per_address));
  // No room for even one student ends the command; room for fewer than asked for is only reported
  // further down.
  if (plan.students == 0) {
    std::fprintf(stderr, "algebra serve: %zu open files are too few for a class (raise the limit: ulimit -n)\n",
                 files.limit);
    return 1;
  }
  server.limits = plan.limits;

  ClassroomConfig room;
  room.course.data_dir = options.data_dir;
  room.records = options.records;
  room.course.failures = options.failures;
  room.course.printer_file = options.printer;
  room.course.printer_command = options.printer_command;
  room.course.seed = options.seed;
  room.course.grace_seconds = options.grace_seconds;
  room.course.keys_per_second = options.keys_per_second;
  // The burst is two seconds' worth of keys: at 30 keys per second it is 60.
  room.course.key_burst = 2 * options.keys_per_second;
  room.start_program = options.start;
  // The planned number, not the one asked for, so the classroom does not admit students whose
  // files could not be opened.
  room.max_students = plan.students;
  // The platform built here is thrown away at the end of the block; only whether its constructor
  // throws matters.
  try {
    // A bad --fail entry or printer command shows now, not at the first student.
    platform::ServerPlatform check(room.course);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "algebra serve: %s\n", e.what());
    return 2;
  }

  // Done before the Classroom exists, so a database that fails the check leaves nothing to undo.
  if (course::names_records_database(options.records)) {
    if (const std::string fault = records_database_fault(options.records); !fault.empty()) {
      std::fprintf(stderr, "algebra serve: %s\n", fault.c_str());
      return 1;
    }
  }

  Classroom classroom(room);
  // Copied now because the configuration is moved into the HTTP server on the next line, and the
  // code is printed later.
  const std::string server_class_code = server.class_code;
  HttpServer http(std::move(server), classroom);
  std::string fault;
  // Listening comes before the printing, so the addresses are shown only once they can be reached
  // by the server's socket.
  if (!http.listen(fault)) {
    std::fprintf(stderr, "algebra serve: %s\n", fault.c_str());
    return 1;
  }
  std::string host;
  unsigned short port = 0;
  // Split again because server.address has been moved away. The text passed the same check above,
  // so the result needs no test, and the port shown comes from the server instead.
  split_listen(options.listen, host, port);
  const std::string address = "http://" + shown_host(host) + ":" + std::to_string(http.port()) + "/";
  std::printf("Students open %s\n", address.c_str());
  // The joined string is a temporary that lives until the printf call is complete, so its c_str
  // stays valid for the call; it must not be kept in a pointer first.
  std::printf("%s\n", options.password_file.empty()
                          ? "No teacher's page (start with --teacher-password-file to have one)."
                          : ("The teacher's page is " + address + "teacher").c_str());
  const std::string records_shown =
      options.records.empty()
          ? options.data_dir
          : "the records database " +
                course::printable_records_location({course::RecordsLocation::Kind::database, options.records});
  // Shown to the class on purpose; a code given on the command line is
  // known already and never printed.
  if (auto_code) std::printf("The class code is %s\n", server_class_code.c_str());
  if (plan.students < static_cast<std::size_t>(options.max_students))
    std::printf("Open files: at most %zu, enough for %zu students at once, not the %d of --max-students (raise the "
                "limit: ulimit -n, or LimitNOFILE= of the systemd unit).\n",
                files.limit, plan.students, options.max_students);
  else
    std::printf("Open files: at most %zu, enough for the %zu students of --max-students at once.\n", files.limit,
                plan.students);
  std::printf("Records in %s. Ctrl-C stops the server (every student's work is stored first).\n",
              records_shown.c_str());
  // Output to a pipe or a log file is buffered, and the next call blocks for as long as the server
  // runs, so without the flush the addresses could stay unseen until the end.
  std::fflush(stdout);
  http.run_until_stopped();
  std::printf("Stopped; every student's work is stored.\n");
  return 0;
}

}  // namespace classroom
