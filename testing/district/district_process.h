// A district as the tests and the bench start it: the real `algebra serve`
// processes on one records database behind the real proxy, run with the
// district's proxy configuration from the guide (docs/district/haproxy.cfg)
// with the loopback ports of this run put in.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/classroom_client.h"

namespace classroom::testing {

// The proxy's executable, or "" where it is not installed.
inline std::string proxy_executable() {
  for (const char* path : {"/usr/sbin/haproxy", "/usr/bin/haproxy", "/usr/local/sbin/haproxy"})
    if (::access(path, X_OK) == 0) return path;
  return {};
}

// A loopback port that was free a moment ago.
inline unsigned short free_loopback_port() {
  net::io_context ioc;
  tcp::acceptor acceptor(ioc, {net::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

// The guide's configuration with the proxy on `front_port` and its serve
// processes on `serve_ports` (one `server` line each, the guide's two
// lines being the pattern). Throws when the file no longer has the lines
// this relies on, so that the guide and the test cannot drift apart.
inline std::string district_proxy_config(const std::filesystem::path& guide_file, unsigned short front_port,
                                         const std::vector<unsigned short>& serve_ports) {
  std::ifstream in(guide_file);
  std::stringstream text;
  text << in.rdbuf();
  std::string config = text.str();
  const std::string bind = "bind :8080";
  const std::string first_server = "    server serve1 127.0.0.1:8081 cookie serve1\n";
  const std::string second_server = "    server serve2 127.0.0.1:8082 cookie serve2\n";
  const auto bind_at = config.find(bind);
  const auto servers_at = config.find(first_server + second_server);
  if (bind_at == std::string::npos || servers_at == std::string::npos)
    throw std::runtime_error(guide_file.string() + " lost its `bind :8080` or its two `server` lines");
  std::string servers;
  for (std::size_t i = 0; i < serve_ports.size(); ++i) {
    const std::string name = "serve" + std::to_string(i + 1);
    servers += "    server " + name + " 127.0.0.1:" + std::to_string(serve_ports[i]) + " cookie " + name + "\n";
  }
  config.replace(servers_at, first_server.size() + second_server.size(), servers);
  config.replace(bind_at, bind.size(), "bind 127.0.0.1:" + std::to_string(front_port));
  return config;
}

// The proxy in the foreground, as a child of this process, stopped with it.
class ProxyProcess {
 public:
  ProxyProcess(const std::string& executable, const std::filesystem::path& config_file) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(executable.c_str(), executable.c_str(), "-db", "-q", "-f", config_file.c_str(), nullptr);
      ::_exit(127);
    }
  }
  ~ProxyProcess() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  ProxyProcess(const ProxyProcess&) = delete;
  ProxyProcess& operator=(const ProxyProcess&) = delete;
  pid_t pid() const { return pid_; }

  // Waits until the proxy on `port` serves the page (at most 10 seconds).
  bool answers(unsigned short port) {
    for (int i = 0; i < 100; ++i) {
      try {
        if (status_of(http_get(port, "/")) == 200) return true;
      } catch (const boost::system::system_error&) {
        // Not listening yet.
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  pid_t pid_;
};

// The page's first request through the proxy, as a browser makes it: the
// cookie that ties the page to its serve process ("ALGEBRA_SERVE=serve1").
// "" when the answer set none.
inline std::string sticky_cookie(unsigned short proxy_port, const std::string& source) {
  const std::string response = http_get(proxy_port, "/", "", source);
  const std::string name = "\r\nset-cookie: ";
  const auto at = lower(response).find(name);
  if (at == std::string::npos) return {};
  const auto start = at + name.size();
  return response.substr(start, response.find_first_of(";\r", start) - start);
}

}  // namespace classroom::testing
