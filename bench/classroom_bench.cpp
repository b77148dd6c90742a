// The classroom server under a class: `build/bench/classroom_bench [N]`
// starts `algebra serve` and N scripted students at once (default 100),
// each signing in and working three Practice problems, and reports
//   - errors and records (every student's tried count in the class report),
//   - key-to-update latency p50 / p99 (from a key sent to the first message
//     after it: the screen update, or "wait" when nothing changed),
//   - server memory per connected student (resident, all N idle against none),
//   - server processor time while all N sit idle waiting for a key,
//   - bytes sent per key and per full screen (a page that resumes its course).
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/tests/classroom_client.h"
#include "testing/headless_run.h"

namespace {

using namespace classroom::testing;

long resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return 0;
}

double cpu_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string tag(int i) { return {static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26)}; }

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5", "--max-students",
                        std::to_string(students + 10)});
  if (!server.started()) {
    std::fprintf(stderr, "the server did not start\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long idle_server_kib = resident_kib(server.pid());

  std::mutex mutex;
  std::vector<double> latencies;
  std::vector<std::size_t> key_bytes;  // sent in answer to each key
  std::vector<std::size_t> typing_bytes;
  std::vector<double> typing_latencies;
  std::size_t keys = 0, bytes = 0;
  int errors = 0;
  std::vector<std::unique_ptr<StudentClient>> pages(static_cast<std::size_t>(students));
  std::vector<std::string> tokens(static_cast<std::size_t>(students));
  std::vector<std::thread> threads;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < students; ++i) {
    threads.emplace_back([&, i] {
      try {
        auto page = std::make_unique<StudentClient>(server.port());
        tokens[static_cast<std::size_t>(i)] = page->start();
        const std::string first = "b" + tag(i), last = "bench" + tag(i);
        std::vector<std::string> script = sign_in_and_practise(first, last);
        // Characters typed into a name or an answer (the rest choose from
        // menus or move on, drawing whole new screens).
        std::vector<bool> typing(script.size(), false);
        for (std::size_t k = 0; k < first.size(); ++k) typing[k] = true;
        for (std::size_t k = 0; k < last.size(); ++k) typing[first.size() + 1 + k] = true;
        for (int p = 0; p < 3; ++p) {
          if (p > 0) script.insert(script.end(), next_problem.begin(), next_problem.end());
          script.insert(script.end(), wrong_answer.begin(), wrong_answer.end());
          typing.resize(script.size(), false);
          typing[script.size() - wrong_answer.size()] = true;
        }
        script.insert(script.end(), back_to_menu.begin(), back_to_menu.end());
        typing.resize(script.size(), false);
        std::vector<double> mine;
        std::vector<std::size_t> my_bytes;
        std::vector<std::size_t> my_typing_bytes;
        std::vector<double> my_typing;
        for (std::size_t k = 0; k < script.size(); ++k) {
          const std::size_t before = page->bytes_received();
          page->type(script[k]);
          if (page->read_until("wait").empty()) throw std::runtime_error("closed");
          mine.push_back(page->answer_seconds());
          my_bytes.push_back(page->bytes_received() - before);
          // The first key's count holds the course's first whole screen.
          if (typing[k] && k > 0) {
            my_typing_bytes.push_back(page->bytes_received() - before);
            my_typing.push_back(page->answer_seconds());
          }
        }
        // Left waiting in the volume menu.
        std::lock_guard lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
        key_bytes.insert(key_bytes.end(), my_bytes.begin(), my_bytes.end());
        typing_bytes.insert(typing_bytes.end(), my_typing_bytes.begin(), my_typing_bytes.end());
        typing_latencies.insert(typing_latencies.end(), my_typing.begin(), my_typing.end());
        keys += script.size();
        bytes += page->bytes_received();
        pages[static_cast<std::size_t>(i)] = std::move(page);
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        ++errors;
        std::fprintf(stderr, "student %d: %s\n", i, e.what());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const double work_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  const long busy_server_kib = resident_kib(server.pid());
  const double cpu_before = cpu_seconds(server.pid());
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double idle_cpu_share = (cpu_seconds(server.pid()) - cpu_before) / 5.0;

  // A full screen: a page coming back to its course (the volume menu).
  std::size_t full_screen_bytes = 0;
  if (pages[0]) {
    pages[0]->drop();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    StudentClient again(server.port());
    if (again.resume(tokens[0]) && !again.read_until("wait").empty()) full_screen_bytes = again.last_update_bytes();
  }
  pages.clear();
  const int status = server.stop();

  // Every student's record: one row of 3 tried each.
  std::size_t with_three = 0;
  const std::string all = report_csv(dir);
  for (std::size_t at = 0; (at = all.find(",Solving Equations,3,", at)) != std::string::npos; ++at) ++with_three;

  auto quantile = [](auto values, double q) {
    std::sort(values.begin(), values.end());
    using Value = typename decltype(values)::value_type;
    return values.empty() ? Value{} : values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
  };
  std::printf("classroom bench: %d students at once, %zu keys in %.2f s\n", students, keys, work_seconds);
  std::printf("  errors: %d, records with the 3 problems tried: %zu of %d, server exit status %d\n", errors, with_three,
              students, status);
  std::printf("  key to update latency: every key p50 %.2f ms, p99 %.2f ms; typed characters p50 %.2f ms, p99 %.2f ms "
              "(goal: p99 <= 20 ms)\n",
              1000 * quantile(latencies, 0.5), 1000 * quantile(latencies, 0.99), 1000 * quantile(typing_latencies, 0.5),
              1000 * quantile(typing_latencies, 0.99));
  std::printf("  server memory: %.1f MiB idle, %.1f MiB with %d students: %.2f MiB per student (goal <= 12)\n",
              idle_server_kib / 1024.0, busy_server_kib / 1024.0, students,
              (busy_server_kib - idle_server_kib) / 1024.0 / students);
  std::printf("  processor while all %d wait for a key: %.3f %% of a core (goal ~0)\n", students, 100 * idle_cpu_share);
  std::printf("  bytes sent per key: a typed character median %zu, p99 %zu (goal <= 200); every key median %zu, "
              "mean %.0f (menus draw whole new screens); a full screen %zu (goal <= 4096)\n",
              quantile(typing_bytes, 0.5), quantile(typing_bytes, 0.99), quantile(key_bytes, 0.5),
              keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0.0, full_screen_bytes);
  std::filesystem::remove_all(dir);
  return errors == 0 && status == 0 && with_three == static_cast<std::size_t>(students) ? 0 : 1;
}
