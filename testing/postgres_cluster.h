// A throw-away PostgreSQL cluster for the tests of the records database:
// made with initdb in a fresh temporary directory at the first use in a test
// binary, reached only through a Unix socket in that directory, and stopped
// and removed when the binary exits. It runs without durability (fsync off)
// and with trust authentication, so it starts in about a second. Run as
// root, the server runs as the unprivileged user "nobody" (initdb refuses
// root).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace course::testing {

class PostgresCluster {
 public:
  // The cluster of this test binary, started on the first call. Nothing when
  // this machine has no server binaries (/usr/lib/postgresql/*/bin/initdb),
  // with the reason in *missing_reason. Throws std::runtime_error (with the
  // server's log) when the binaries are there but the cluster cannot start.
  static PostgresCluster* shared(std::string* missing_reason);

  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // A new empty database of the cluster, as a postgresql:// URL (socket
  // directory and user in its query, no password).
  std::string new_database_url();
  // The URL of database `name` of the cluster.
  std::string database_url(const std::string& name) const;

  // The server stopped at once (every connection cut, as when it crashes
  // or its machine restarts), and started again on the same data and
  // socket: a test of what survives the database's going away.
  void stop_server();
  void start_server();
  // The server's main process (its postmaster.pid), 0 when it is not running.
  int server_pid() const;

 private:
  PostgresCluster(std::filesystem::path bin_dir, std::filesystem::path directory);
  void start();
  // "cd DIR && pg_ctl -D DATA" as the server's user (a shell command's start).
  std::string pg_ctl() const;
  // Stops the server and removes its directory (a shell command).
  std::string stop_command() const;
  std::filesystem::path bin_dir_;
  std::filesystem::path directory_;  // holds data/, the socket and the logs
  int databases_made_ = 0;
};

}  // namespace course::testing
