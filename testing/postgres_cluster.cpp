#include "testing/postgres_cluster.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "records/postgres_connection.h"

namespace course::testing {

namespace {

constexpr const char* superuser = "course_test";
const std::filesystem::path server_root = "/usr/lib/postgresql";

// The bin/ folder of the newest installed server, or empty.
std::filesystem::path server_bin_dir() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(server_root, error)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  }
  if (found.empty()) return {};
  std::ranges::sort(found, [](const auto& a, const auto& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  return found.back();
}

// "runuser -u nobody -- " when the tests run as root, so that the server's
// files belong to an unprivileged user (initdb refuses root); "" otherwise.
std::string server_user_prefix(const std::filesystem::path& directory) {
  if (geteuid() != 0) return "";
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) throw std::runtime_error("running as root and no user \"nobody\" to run the test server");
  if (chown(directory.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
    throw std::runtime_error("cannot give " + directory.string() + " to the user nobody");
  }
  return "runuser -u nobody -- ";
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void run(const std::string& command, const std::filesystem::path& log) {
  if (std::system(command.c_str()) != 0) {
    throw std::runtime_error("the test PostgreSQL server failed: " + command + "\n" + read_file(log));
  }
}

struct SharedCluster {
  bool tried = false;
  std::string missing_reason;
  std::string start_failure;
  std::unique_ptr<PostgresCluster> cluster;
};

SharedCluster& shared_cluster() {
  static SharedCluster shared;  // destroyed at exit, which stops the server
  return shared;
}

}  // namespace

PostgresCluster::PostgresCluster(std::filesystem::path bin_dir, std::filesystem::path directory)
    : bin_dir_(std::move(bin_dir)), directory_(std::move(directory)) {}

void PostgresCluster::start() {
  const std::string as_server_user = server_user_prefix(directory_);
  const std::filesystem::path data = directory_ / "data";
  // initdb's output is written by this process, the server's log by the server user.
  const std::filesystem::path initdb_log = directory_ / "initdb.log";
  const std::filesystem::path log = directory_ / "server.log";
  // cd: the server user may not enter the tests' working directory.
  const std::string in_directory = "cd '" + directory_.string() + "' && ";
  run(in_directory + as_server_user + "'" + (bin_dir_ / "initdb").string() + "' -D '" + data.string() +
          "' -A trust -U " + superuser + " -E UTF8 --locale=C --no-sync > '" + initdb_log.string() + "' 2>&1",
      initdb_log);
  start_server();
  // A test binary that dies without running its destructors (an abort, a
  // kill) still has its server stopped and removed: a watcher does it once
  // this process is gone.
  const std::string watcher = "nohup sh -c \"while kill -0 " + std::to_string(getpid()) +
                              " 2>/dev/null; do sleep 1; done; " + stop_command() + "\" > /dev/null 2>&1 &";
  run(watcher, log);
}

std::string PostgresCluster::pg_ctl() const {
  const std::string as_server_user = geteuid() == 0 ? "runuser -u nobody -- " : "";
  return "cd '" + directory_.string() + "' && " + as_server_user + "'" + (bin_dir_ / "pg_ctl").string() + "' -D '" +
         (directory_ / "data").string() + "'";
}

void PostgresCluster::start_server() {
  const std::filesystem::path log = directory_ / "server.log";
  run(pg_ctl() + " -l '" + log.string() + "' -w -s -o \"-c listen_addresses='' -k '" + directory_.string() +
          "' -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" start",
      log);
}

int PostgresCluster::server_pid() const {
  std::ifstream pid_file(directory_ / "data" / "postmaster.pid");
  int pid = 0;
  return pid_file >> pid ? pid : 0;
}

void PostgresCluster::stop_server() { run(pg_ctl() + " -m fast -w -s stop", directory_ / "server.log"); }

std::string PostgresCluster::stop_command() const {
  return pg_ctl() + " -m immediate -w -s stop > /dev/null 2>&1; rm -rf '" + directory_.string() + "'";
}

PostgresCluster::~PostgresCluster() { [[maybe_unused]] const int stopped = std::system(stop_command().c_str()); }

PostgresCluster* PostgresCluster::shared(std::string* missing_reason) {
  SharedCluster& shared = shared_cluster();
  if (!shared.tried) {
    shared.tried = true;
    const std::filesystem::path bin_dir = server_bin_dir();
    if (bin_dir.empty()) {
      shared.missing_reason = "PostgreSQL server binaries missing (no " + server_root.string() +
                              "/*/bin/initdb; .ci/install-deps --tests installs them): database tests skipped";
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "course-pg-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory for the test server");
      std::unique_ptr<PostgresCluster> cluster(new PostgresCluster(bin_dir, pattern));
      try {
        cluster->start();  // a failed start is stopped and removed with `cluster`
        shared.cluster = std::move(cluster);
      } catch (const std::runtime_error& failure) {
        shared.start_failure = failure.what();
      }
    }
  }
  if (!shared.start_failure.empty()) throw std::runtime_error(shared.start_failure);
  if (missing_reason != nullptr) *missing_reason = shared.missing_reason;
  return shared.cluster.get();
}

std::string PostgresCluster::database_url(const std::string& name) const {
  return "postgresql:///" + name + "?host=" + directory_.string() + "&user=" + superuser;
}

std::string PostgresCluster::new_database_url() {
  const std::string name = "records_test_" + std::to_string(++databases_made_);
  postgres::Connection maintenance(database_url("postgres"));
  // The name is made here from a counter, never from outside text.
  maintenance.exec("CREATE DATABASE " + name);
  return database_url(name);
}

}  // namespace course::testing
