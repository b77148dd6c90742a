// `algebra serve`: the course for a whole class from one machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/messages.h"

namespace classroom {

// `algebra serve`: the server's own settings and the course's options its
// courses take.
struct ServeOptions {
  std::string data_dir = ".";  // every student's records
  std::string records;         // --records: a records database instead ("": the data directory's files)
  std::string start = "TAMRI2";  // the first program of each course
  std::optional<std::uint32_t> seed;
  std::vector<std::string> failures;  // --fail entries, for every course
  std::string printer;
  std::string printer_command;

  std::string listen = "127.0.0.1:8080";
  std::string password_file;  // the teacher's password (a hash made by --hash-password, or the password)
  std::string class_code;     // asked once by the student page before the course starts ("auto": a fresh one)
  std::string hash_password;  // write a hash of the password read from standard input here, then end
  std::string teacher_name;   // with hash_password: the teacher whose line of the file it adds or replaces
  std::string title;          // the teacher's page's heading ("": the course's name)
  int max_students = 40;
  int max_message_bytes = 256;
  double keys_per_second = 40;
  double grace_seconds = 120;
  std::string trusted_proxy;         // the TLS proxy whose forwarded client address and scheme are believed
  int connections_per_address = 16;  // sockets one computer may hold
  int help_after_wrong = 3;          // the teacher's page marks a student after this many problems wrong in a row
  double help_after_idle_minutes = 3;  // or after this long without a key in the middle of a problem
  // The course's language as started (--language, the environment): the
  // teacher's page's when its browser asks for none the course has.
  course::Language language = course::Language::english;
};

// Serves until SIGTERM, SIGINT or SIGHUP, then stores every running unit's
// work and returns 0; 1 when it cannot start (a message on standard error),
// 2 for a bad setting. With --hash-password, writes the hash and ends.
int run_serve_command(const ServeOptions& options);

}  // namespace classroom
