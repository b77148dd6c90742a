// The classroom server under a class: `build/bench/classroom_bench [N]`
// starts `algebra serve` and N scripted students at once (default 100),
// each signing in, working three Practice problems and then the unit test
// (all 20 items), and reports
//   - errors and records (every student's Practice run and unit test, item
//     counts per lesson as the test's results screen showed them, in the
//     class report),
//   - key-to-update latency p50 / p99 (from a key sent to the first message
//     after it: the screen update, or "wait" when nothing changed), for
//     typed characters, for the keys that store (the sign-in, leaving a
//     unit) and for every key,
//   - server memory per connected student (resident, all N idle against none),
//   - server processor time while all N sit idle waiting for a key,
//   - bytes sent per key and per full screen (a page that resumes its course).
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/classroom_client.h"
#include "testing/headless_run.h"
#include "testing/screen_cells.h"

namespace {

using namespace classroom::testing;

long resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return 0;
}

std::string tag(int i) { return {static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26)}; }

enum class KeyKind { typed, storing, other };

// What one student measured.
struct Measured {
  std::vector<double> typed_seconds, storing_seconds, all_seconds;
  std::vector<std::size_t> typed_bytes, all_bytes;
};

// A scripted student on its page, timing each key.
class BenchStudent {
 public:
  BenchStudent(StudentClient& page, Measured& measured) : page_(page), measured_(measured) {}

  void press(const std::string& key, KeyKind kind) {
    const std::size_t before = page_.bytes_received();
    page_.type(key);
    if (page_.read_until("wait").empty()) throw std::runtime_error("closed after the key " + key);
    const double seconds = page_.answer_seconds();
    const std::size_t bytes = page_.bytes_received() - before;
    measured_.all_seconds.push_back(seconds);
    // The first key's count holds the course's first whole screen.
    if (!first_key_) measured_.all_bytes.push_back(bytes);
    if (kind == KeyKind::typed && !first_key_) {
      measured_.typed_seconds.push_back(seconds);
      measured_.typed_bytes.push_back(bytes);
    }
    if (kind == KeyKind::storing) measured_.storing_seconds.push_back(seconds);
    first_key_ = false;
    ++keys_;
  }
  void press_all(const std::vector<std::string>& keys, KeyKind kind = KeyKind::other) {
    for (const std::string& key : keys) press(key, kind);
  }

  // Signs in (names typed), works `problems` Practice problems of lesson 1
  // of Linear Equations with a wrong answer each, and goes back to the
  // volume menu, which stores them.
  void sign_in_and_practise(const std::string& first, const std::string& last, int problems) {
    press_all(letters(first), KeyKind::typed);
    press("Enter", KeyKind::other);
    press_all(letters(last), KeyKind::typed);
    press("Enter", KeyKind::storing);  // the lookup, appending the new student
    press_all({"3", "1", "3"});
    for (int p = 0; p < problems; ++p) {
      if (p > 0) press_all(next_problem);
      press(wrong_answer[0], KeyKind::typed);
      press_all({wrong_answer.begin() + 1, wrong_answer.end()});
    }
    press_all({back_to_menu.begin(), back_to_menu.end() - 1});
    press(back_to_menu.back(), KeyKind::storing);
  }

  // The unit test of Linear Equations from the volume menu, each item
  // answered wrong ("0" in every entry of it, then on to the next item);
  // returns the items right per lesson as the results screen shows them.
  // Leaving the unit afterwards stores the test.
  std::array<int, 4> unit_test() {
    press_all({"3", "5"});
    for (int item = 1; item <= 20; ++item) {
      // An item asks for one entry or several (a graph's two values); the
      // keys go round until the status box shows the next item.
      static const std::array<const char*, 3> round{"0", "Enter", "Right"};
      for (int k = 0;; ++k) {
        if (k > 30) throw std::runtime_error("stuck at test item " + std::to_string(item));
        press(round[static_cast<std::size_t>(k % 3)], KeyKind::other);
        const auto grid = page_.screen_text();
        if (item == 20 ? results_shown(grid) : shown_item(grid) == item + 1) break;
      }
    }
    const auto grid = page_.screen_text();
    std::array<int, 4> right{};
    for (int lesson = 1; lesson <= 4; ++lesson)
      right[static_cast<std::size_t>(lesson - 1)] = std::stoi(course::testing::cells(grid, 7 + 2 * lesson, 36, 3));
    press("Space", KeyKind::other);
    press("6", KeyKind::storing);
    return right;
  }

  std::size_t keys() const { return keys_; }

 private:
  // The test item number in the status box (0 when none is shown).
  static int shown_item(const std::vector<std::string>& grid) {
    const std::string digits = course::testing::cells(grid, 3, 5, 2);
    return digits[0] >= '1' && digits[0] <= '9' ? std::atoi(digits.c_str()) : 0;
  }
  static bool results_shown(const std::vector<std::string>& grid) {
    return course::testing::text_at(grid, 7, 27, "Tried") == "Tried";
  }

  StudentClient& page_;
  Measured& measured_;
  bool first_key_ = true;
  std::size_t keys_ = 0;
};

// True when the report holds the student's work: the Practice run, and
// the test of 20 items with the results screen's counts per lesson.
bool record_holds(const std::vector<std::vector<std::string>>& rows, const std::string& last,
                  const std::array<int, 4>& test_right, int problems) {
  static const std::array<const char*, 5> lessons{"Solving Equations", "Simplifying Equations", "Graphing Equations",
                                                  "Word Problems", "Linear Equations Test"};
  int matched = 0;
  int total = 0;
  for (const int right : test_right) total += right;
  for (const auto& row : rows) {
    if (row[0] != last || row[3] != "Linear Equations") continue;
    for (std::size_t l = 0; l < lessons.size(); ++l) {
      if (row[4] != lessons[l]) continue;
      const int tried = std::stoi(row[5]);
      const int items_right = std::stoi(row[7]);
      const bool good = l == 4 ? tried == 20 && items_right == total
                               : items_right == test_right[l] && tried == (l == 0 ? problems : 0);
      matched += good ? 1 : 0;
    }
  }
  return matched == static_cast<int>(lessons.size());
}

template <class Values>
auto quantile(Values values, double q) {
  std::sort(values.begin(), values.end());
  using Value = typename Values::value_type;
  return values.empty() ? Value{} : values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  constexpr int problems = 3;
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
  Measured all;
  std::size_t keys = 0, bytes = 0;
  int errors = 0;
  std::vector<std::unique_ptr<StudentClient>> pages(static_cast<std::size_t>(students));
  std::vector<std::string> tokens(static_cast<std::size_t>(students));
  std::vector<std::array<int, 4>> test_right(static_cast<std::size_t>(students));
  std::vector<std::thread> threads;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < students; ++i) {
    threads.emplace_back([&, i] {
      try {
        auto page = std::make_unique<StudentClient>(server.port());
        tokens[static_cast<std::size_t>(i)] = page->start();
        Measured mine;
        BenchStudent student(*page, mine);
        student.sign_in_and_practise("b" + tag(i), "bench" + tag(i), problems);
        test_right[static_cast<std::size_t>(i)] = student.unit_test();
        // Left waiting in the volume menu.
        std::lock_guard lock(mutex);
        const auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
        append(all.typed_seconds, mine.typed_seconds);
        append(all.storing_seconds, mine.storing_seconds);
        append(all.all_seconds, mine.all_seconds);
        append(all.typed_bytes, mine.typed_bytes);
        append(all.all_bytes, mine.all_bytes);
        keys += student.keys();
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

  // Every student's record: the Practice run and the test as the student saw it.
  const auto rows = report_rows(dir);
  int records_right = 0;
  for (int i = 0; i < students; ++i) {
    std::string last = "bench" + tag(i);
    last[0] = 'B';  // signed in as typed and capitalised
    records_right += record_holds(rows, last, test_right[static_cast<std::size_t>(i)], problems) ? 1 : 0;
  }

  std::printf("classroom bench: %d students at once, each %d Practice problems and the unit test; %zu keys in %.2f s\n",
              students, problems, keys, work_seconds);
  std::printf("  errors: %d, records holding the Practice run and the 20-item test: %d of %d, server exit status %d\n",
              errors, records_right, students, status);
  std::printf("  key to update latency: typed characters p50 %.2f ms, p99 %.2f ms (goal: p99 <= 20 ms); keys that "
              "store (sign-in, leaving a unit) p50 %.2f ms, p99 %.2f ms; every key p50 %.2f ms, p99 %.2f ms\n",
              1000 * quantile(all.typed_seconds, 0.5), 1000 * quantile(all.typed_seconds, 0.99),
              1000 * quantile(all.storing_seconds, 0.5), 1000 * quantile(all.storing_seconds, 0.99),
              1000 * quantile(all.all_seconds, 0.5), 1000 * quantile(all.all_seconds, 0.99));
  std::printf("  server memory: %.1f MiB idle, %.1f MiB with %d students: %.2f MiB per student (goal <= 12)\n",
              idle_server_kib / 1024.0, busy_server_kib / 1024.0, students,
              (busy_server_kib - idle_server_kib) / 1024.0 / students);
  std::printf("  processor while all %d wait for a key: %.3f %% of a core (goal ~0)\n", students, 100 * idle_cpu_share);
  std::printf("  bytes sent per key: a typed character median %zu, p99 %zu (goal <= 200); every key median %zu, "
              "mean %.0f (menus draw whole new screens); a full screen %zu (goal <= 4096)\n",
              quantile(all.typed_bytes, 0.5), quantile(all.typed_bytes, 0.99), quantile(all.all_bytes, 0.5),
              keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0.0, full_screen_bytes);
  std::filesystem::remove_all(dir);
  return errors == 0 && status == 0 && records_right == students ? 0 : 1;
}
