// Where a class's records go, under load: `build/bench/district_bench [N
// [ROUNDS [SERVES [DISTRICT_N [CORES_PER_SERVE [PACE_MS]]]]]]` runs scripted
// students, each signing in (its names typed letter by letter) and then
// ROUNDS times (default 5) working two Practice problems and going back to
// the volume menu, which stores them:
//   - N at once (default 40) against one serve process on a data directory
//     and one on a PostgreSQL database, at full speed (no pause between a
//     student's keys);
//   - DISTRICT_N (default N) against SERVES serve processes (default 2) on
//     one database behind the district's proxy (docs/district/haproxy.cfg,
//     the students shared by its cookie), at full speed, the students
//     enrolled beforehand by class lists (`algebra students import`) in
//     classes of 30 (a class's new students sign in one after the other,
//     each adding a record to its class);
//   - one process behind the proxy with N students (enrolled likewise) and
//     the district again,
//     paced: a pause before each key of PACE_MS on average (default 250;
//     0: no paced runs), each between half and one and a half times it,
//     the students' starts spread over one pace;
//   - where the machine has the processors for it, the one process behind
//     the proxy and the district again with CORES_PER_SERVE processors
//     (default 2) of its own for each serve process and the rest for the
//     database, the proxy and the scripted pages, as machines of their own
//     would have them (on one machine shared by all, four processes save
//     little more than one: each takes what the others leave), at full
//     speed and (the district) paced.
// For each it prints: errors, records right (the class report's counts
// against what each student stored), a typed character's latency p50 / p99
// (from the key to the first message after it, the screen's update), the
// storing keys' latency p50 / p99 (from the key to the course's next wait
// for a key, the store and the screen after it done: the sign-in, and
// leaving a unit), saves per second over the whole run, the processor time
// per save of the serve processes, the database, the proxy and the pages
// (figures that hold when other work shares the machine), and the
// district's saves per second against the one process's. Figures only:
// nothing is asserted. The database and the proxy are this run's own (a
// throw-away cluster as the tests make one, the proxy installed by
// .ci/install-deps --tests). The district's goals, for `district_bench
// 1000 5 4 2000`: a typed character p99 at most 20 ms and a storing key's
// at most 50 ms for one process, 100 ms behind the proxy, and the district
// at least 3 times the one process's saves per second.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/processors.h"
#include "testing/classroom_client.h"
#include "testing/district/district_process.h"
#include "testing/headless_run.h"
#include "testing/postgres_cluster.h"

namespace {

using namespace classroom::testing;

struct Figures {
  std::string name;
  int errors = 0;
  bool records_right = false;
  int students = 0;
  double typed_p50_ms = 0;
  double typed_p99_ms = 0;
  double storing_p50_ms = 0;
  double storing_p99_ms = 0;
  // The storing keys apart: the sign-ins, and the keys that leave a unit.
  double sign_in_p99_ms = 0;
  double leaving_p99_ms = 0;
  double saves_per_second = 0;
  // Processor time per save of the serve processes, the database, the
  // proxy and the scripted pages (this process).
  double serve_ms_per_save = 0;
  double database_ms_per_save = 0;
  double proxy_ms_per_save = 0;
  double pages_ms_per_save = 0;
};

// The processes of a run whose processor time is counted (0: none).
struct Counted {
  std::vector<pid_t> serves;
  pid_t proxy = 0;
  pid_t database = 0;
};

double own_processor_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double quantile_ms(std::vector<double> seconds, double q) {
  if (seconds.empty()) return 0;
  std::sort(seconds.begin(), seconds.end());
  return 1000 * seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * seconds.size()))];
}

// Student i's first name: "ben" and three letters, one of 17,576 (the
// sign-in takes up to seven letters).
std::string first_name(int i) {
  return {'b', 'e', 'n', static_cast<char>('a' + i / 676 % 26), static_cast<char>('a' + i / 26 % 26),
          static_cast<char>('a' + i % 26)};
}

// Seconds from the key to the course's next wait.
double timed_store(StudentClient& page, const std::string& key) {
  page.type(key);
  const auto start = std::chrono::steady_clock::now();
  if (page.read_until("wait").empty()) throw std::runtime_error("closed after a storing key");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds from a typed character to the first message after it.
double timed_typing(StudentClient& page, const std::string& key) {
  page.type(key);
  if (page.read_until("wait").empty()) throw std::runtime_error("closed after a typed key");
  return page.answer_seconds();
}

// The class on `port` (a serve process or the proxy); `sticky`: each page
// first asks for its cookie, as a browser behind the proxy has it.
// `counted`: the processes whose processor time is counted. `pace`: a
// student's pause before each key on average (none: at full speed), the
// students' starts spread over one pace.
Figures run_class(const std::string& name, unsigned short port, bool sticky, int students, int rounds,
                  const std::string& report_arguments, const Counted& counted,
                  std::chrono::milliseconds pace = std::chrono::milliseconds(0)) {
  Figures figures{.name = name, .students = students};
  auto serves_seconds = [&] {
    double total = 0;
    for (const pid_t pid : counted.serves) total += cpu_seconds(pid);
    return total;
  };
  auto database_seconds = [&] {
    return counted.database != 0 ? bench::tree_processor_seconds(counted.database) : std::map<pid_t, double>{};
  };
  const double serves_before = serves_seconds();
  const auto database_before = database_seconds();
  const double proxy_before = counted.proxy != 0 ? cpu_seconds(counted.proxy) : 0;
  const double pages_before = own_processor_seconds();
  std::vector<std::vector<double>> storing(static_cast<std::size_t>(students));
  std::vector<std::vector<double>> typing(static_cast<std::size_t>(students));
  std::vector<double> signing_in(static_cast<std::size_t>(students));
  std::vector<int> failed(static_cast<std::size_t>(students));
  std::vector<std::thread> threads;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < students; ++i) {
    threads.emplace_back([&, i] {
      auto& mine = storing[static_cast<std::size_t>(i)];
      auto& typed = typing[static_cast<std::size_t>(i)];
      // Each student's own pauses, between half and one and a half times
      // the pace, so that a class does not keep in step.
      std::mt19937 jitter(static_cast<std::mt19937::result_type>(i));
      std::uniform_real_distribution<double> share(0.5, 1.5);
      auto pause = [&] {
        if (pace.count() > 0)
          std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
              static_cast<double>(pace.count()) * share(jitter)));
      };
      try {
        if (pace.count() > 0) std::this_thread::sleep_for(pace * i / students);
        const std::string source = next_loopback_address();
        StudentClient page(port, source, "/ws", sticky ? sticky_cookie(port, source) : "");
        // Standing in for the students' own computers: as little of this
        // machine as it can take.
        page.keep_screen(false);
        if (page.start().empty()) throw std::runtime_error("no course");
        auto type_all = [&](const std::vector<std::string>& keys) {
          for (const std::string& key : keys) {
            pause();
            page.type(key);
          }
        };
        auto typing_each = [&](const std::string& text) {
          for (const std::string& key : letters(text)) {
            pause();
            typed.push_back(timed_typing(page, key));
          }
        };
        typing_each(first_name(i));
        type_all({"Enter"});
        typing_each("district");
        pause();
        mine.push_back(timed_store(page, "Enter"));
        signing_in[static_cast<std::size_t>(i)] = mine.back();
        for (int r = 0; r < rounds; ++r) {
          type_all({"3", "1", "3"});
          type_all(wrong_answers(2));
          type_all({back_to_menu.begin(), back_to_menu.end() - 1});
          pause();
          mine.push_back(timed_store(page, back_to_menu.back()));
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: student %d: %s\n", name.c_str(), i, e.what());
        failed[static_cast<std::size_t>(i)] = 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double serves_used = serves_seconds() - serves_before;
  const double database_used = bench::tree_seconds_between(database_before, database_seconds());
  const double proxy_used = counted.proxy != 0 ? cpu_seconds(counted.proxy) - proxy_before : 0;
  const double pages_used = own_processor_seconds() - pages_before;
  std::vector<double> all, all_typed;
  for (const auto& mine : storing) all.insert(all.end(), mine.begin(), mine.end());
  for (const auto& mine : typing) all_typed.insert(all_typed.end(), mine.begin(), mine.end());
  for (const int f : failed) figures.errors += f;
  figures.typed_p50_ms = quantile_ms(all_typed, 0.5);
  figures.typed_p99_ms = quantile_ms(all_typed, 0.99);
  figures.storing_p50_ms = quantile_ms(all, 0.5);
  figures.storing_p99_ms = quantile_ms(all, 0.99);
  std::vector<double> leaving;
  for (const auto& mine : storing)
    if (mine.size() > 1) leaving.insert(leaving.end(), mine.begin() + 1, mine.end());
  figures.sign_in_p99_ms = quantile_ms(signing_in, 0.99);
  figures.leaving_p99_ms = quantile_ms(leaving, 0.99);
  figures.saves_per_second = static_cast<double>(all.size()) / seconds;
  if (!all.empty()) {
    const double saves = static_cast<double>(all.size());
    figures.serve_ms_per_save = 1000 * serves_used / saves;
    figures.database_ms_per_save = 1000 * database_used / saves;
    figures.proxy_ms_per_save = 1000 * proxy_used / saves;
    figures.pages_ms_per_save = 1000 * pages_used / saves;
  }
  const auto tried = tried_by_student(
      report_rows(command_output(std::string(ALGEBRA_EXECUTABLE) + " report " + report_arguments)));
  int right = 0;
  for (int i = 0; i < students; ++i) {
    const auto found = tried.find("district " + first_name(i));
    right += found != tried.end() && found->second == 2;
  }
  figures.records_right = right == students;
  return figures;
}

std::vector<std::string> serve_arguments(std::vector<std::string> records, int students) {
  records.insert(records.end(), {"--start", "VESKO1", "--seed", "5", "--max-students", std::to_string(students),
                                 "--trusted-proxy", "127.0.0.1"});
  return records;
}

std::optional<std::string> new_records_database(course::testing::PostgresCluster& cluster) {
  const std::string url = cluster.new_database_url();
  if (command_output(std::string(ALGEBRA_EXECUTABLE) + " records init --records '" + url + "' >/dev/null 2>&1; echo $?") !=
      "0\n")
    return std::nullopt;
  return url;
}


// A district's students come enrolled in classes by their class lists:
// this many to a class, each class a progress file of its own.
constexpr int class_size = 30;

// The students enrolled by `algebra students import`, in classes of
// class_size; false when the import fails.
bool enrol(const std::string& url, int students) {
  const auto dir = course::testing::make_temp_dir();
  {
    std::ofstream list(dir / "classes.csv");
    for (int i = 0; i < students; ++i) list << "District," << first_name(i) << ",CLASS" << i / class_size << "\n";
  }
  return command_output(std::string(ALGEBRA_EXECUTABLE) + " students --records '" + url + "' import '" +
                        (dir / "classes.csv").string() + "' >/dev/null 2>&1; echo $?") == "0\n";
}

// The district on `cluster`: its students enrolled, `serves` processes
// behind the proxy, each on `cpus_of(s)` (none: any processor); nothing
// when a part fails to start.
std::optional<Figures> run_district(course::testing::PostgresCluster& cluster, const std::string& proxy,
                                    const std::string& name, int serves, int students, int rounds,
                                    const std::function<std::vector<int>(int)>& cpus_of,
                                    std::chrono::milliseconds pace = std::chrono::milliseconds(0)) {
  const auto url = new_records_database(cluster);
  if (!url || !enrol(*url, students)) return std::nullopt;
  std::vector<std::unique_ptr<ServerProcess>> processes;
  std::vector<unsigned short> ports;
  std::vector<pid_t> pids;
  for (int s = 0; s < serves; ++s) {
    processes.push_back(std::make_unique<ServerProcess>(serve_arguments({"--records", *url}, students), "",
                                                        std::nullopt, cpus_of(s)));
    if (!processes.back()->started()) return std::nullopt;
    ports.push_back(processes.back()->port());
    pids.push_back(processes.back()->pid());
  }
  const auto dir = course::testing::make_temp_dir();
  const unsigned short port = free_loopback_port();
  std::ofstream(dir / "haproxy.cfg") << district_proxy_config(DISTRICT_PROXY_CONFIG, port, ports);
  ProxyProcess proxy_process(proxy, dir / "haproxy.cfg");
  if (!proxy_process.answers(port)) return std::nullopt;
  return run_class(name, port, true, students, rounds, "--records '" + *url + "'",
                   {.serves = pids, .proxy = proxy_process.pid(), .database = cluster.server_pid()}, pace);
}

void print_ratio(const std::vector<Figures>& runs, std::size_t district, std::size_t one, const char* what) {
  if (district < runs.size() && one < runs.size() && runs[one].saves_per_second > 0)
    std::printf("  %s: %.2f times the one process's saves per second on the database\n", what,
                runs[district].saves_per_second / runs[one].saves_per_second);
}

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int serves = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  const int district_students = argc > 4 ? std::max(1, std::atoi(argv[4])) : students;
  const int cores_per_serve = argc > 5 ? std::max(1, std::atoi(argv[5])) : 2;
  const std::chrono::milliseconds pace(argc > 6 ? std::max(0, std::atoi(argv[6])) : 250);
  const std::string paced = ", a key every " + std::to_string(pace.count()) + " ms";
  auto any_processor = [](int) { return std::vector<int>{}; };
  std::vector<Figures> runs;
  // Where each run's figures are in `runs`; none (past its end) for a run left out.
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t one_on_database = none, shared_district = none, one_on_own = none, district_on_own = none;
  {
    const auto dir = course::testing::make_temp_dir();
    ServerProcess serve(serve_arguments({"--data-dir", dir.string()}, students));
    if (!serve.started()) return 1;
    runs.push_back(run_class("one serve, data directory", serve.port(), false, students, rounds,
                             "--data-dir '" + dir.string() + "'", {.serves = {serve.pid()}}));
  }
  std::string missing;
  course::testing::PostgresCluster* cluster = course::testing::PostgresCluster::shared(&missing);
  if (cluster == nullptr) std::fprintf(stderr, "%s\n", missing.c_str());
  if (cluster != nullptr) {
    const auto url = new_records_database(*cluster);
    if (!url) return 1;
    ServerProcess serve(serve_arguments({"--records", *url}, students));
    if (!serve.started()) return 1;
    one_on_database = runs.size();
    runs.push_back(run_class("one serve, PostgreSQL", serve.port(), false, students, rounds,
                             "--records '" + *url + "'",
                             {.serves = {serve.pid()}, .database = cluster->server_pid()}));
  }
  const std::string proxy = proxy_executable();
  if (proxy.empty()) std::fprintf(stderr, "the proxy (haproxy) is missing: no district run\n");
  if (cluster != nullptr && !proxy.empty()) {
    shared_district = runs.size();
    auto district = run_district(*cluster, proxy, std::to_string(serves) + " serves behind the proxy, PostgreSQL",
                                 serves, district_students, rounds, any_processor);
    if (!district) return 1;
    runs.push_back(*district);
    if (pace.count() > 0) {
      auto one_paced = run_district(*cluster, proxy, "one serve" + paced, 1, students, rounds, any_processor, pace);
      auto district_paced = run_district(*cluster, proxy, std::to_string(serves) + " serves" + paced, serves,
                                         district_students, rounds, any_processor, pace);
      if (!one_paced || !district_paced) return 1;
      runs.push_back(*one_paced);
      runs.push_back(*district_paced);
    }
  }
  // Processors of their own: the serves take the last ones, everything
  // else (this process and its pages, the database, the proxy) the first.
  const std::vector<int> cpus = bench::usable_processors();
  const std::size_t serves_take = static_cast<std::size_t>(serves * cores_per_serve);
  const bool own_processors = cluster != nullptr && !proxy.empty() && cpus.size() >= serves_take + 3;
  if (cluster != nullptr && !proxy.empty() && !own_processors)
    std::fprintf(stderr, "%zu processors: too few to give %d serves %d each and keep 3: no run on processors of their own\n",
                 cpus.size(), serves, cores_per_serve);
  if (own_processors) {
    const std::vector<int> rest(cpus.begin(), cpus.end() - static_cast<std::ptrdiff_t>(serves_take));
    auto cpus_of = [&](int s) {
      const auto first = cpus.end() - static_cast<std::ptrdiff_t>(serves_take) + s * cores_per_serve;
      return std::vector<int>(first, first + cores_per_serve);
    };
    pin_to_processors(0, rest);
    bench::pin_process_tree(cluster->server_pid(), rest);
    const std::string each = std::to_string(cores_per_serve) + " cores each";
    one_on_own = runs.size();
    auto one = run_district(*cluster, proxy, "one serve, " + each + ", PostgreSQL", 1, students, rounds, cpus_of);
    if (!one) return 1;
    runs.push_back(*one);
    district_on_own = runs.size();
    auto district = run_district(*cluster, proxy, std::to_string(serves) + " serves, " + each + ", PostgreSQL",
                                 serves, district_students, rounds, cpus_of);
    if (!district) return 1;
    runs.push_back(*district);
    if (pace.count() > 0) {
      auto district_paced = run_district(*cluster, proxy, std::to_string(serves) + " serves, " + each + paced,
                                         serves, district_students, rounds, cpus_of, pace);
      if (!district_paced) return 1;
      runs.push_back(*district_paced);
    }
  }

  std::printf("Students at once, each a sign-in and %d saves (storing: the sign-in and leaving a unit):\n", rounds);
  std::printf("  %-50s %8s %6s %7s %10s %10s %10s %10s %10s %10s %8s\n", "", "students", "errors", "records",
              "typed p50", "typed p99", "store p50", "store p99", "sign-in p99", "leave p99", "saves/s");
  for (const Figures& f : runs)
    std::printf("  %-50s %8d %6d %7s %7.1f ms %7.1f ms %7.1f ms %7.1f ms %8.1f ms %7.1f ms %8.0f\n", f.name.c_str(),
                f.students, f.errors, f.records_right ? "right" : "WRONG", f.typed_p50_ms, f.typed_p99_ms,
                f.storing_p50_ms, f.storing_p99_ms, f.sign_in_p99_ms, f.leaving_p99_ms, f.saves_per_second);
  std::printf("Processor time per save:\n");
  std::printf("  %-50s %9s %9s %9s %9s\n", "", "serves", "database", "proxy", "pages");
  for (const Figures& f : runs)
    std::printf("  %-50s %6.2f ms %6.2f ms %6.2f ms %6.2f ms\n", f.name.c_str(), f.serve_ms_per_save,
                f.database_ms_per_save, f.proxy_ms_per_save, f.pages_ms_per_save);
  print_ratio(runs, shared_district, one_on_database, "the district, every process on every processor");
  if (own_processors)
    print_ratio(runs, district_on_own, one_on_own, "the district, processors of their own");
  return 0;
}
