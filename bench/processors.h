// Processors for the benches that stand in for several machines on one:
// each serve process gets processors of its own, the database, the proxy
// and the scripted pages the others, so that four processes measure as
// four machines would rather than as four programs fighting over the same
// cores. Also the processor time a tree of processes has used, a figure
// that holds when other work shares the machine.
#pragma once

#include <sched.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testing/classroom_client.h"

namespace bench {

// The processors this process may run on, in order.
inline std::vector<int> usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

// `pid` and every process under it (a database server and the backends it
// has forked), `pid` first.
inline std::vector<pid_t> process_tree(pid_t pid) {
  std::vector<pid_t> tree{pid};
  std::vector<std::pair<pid_t, pid_t>> parent_of;  // (process, its parent)
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::vector<std::string> fields = classroom::testing::stat_fields(std::stoi(name));
    if (fields.size() > 1) parent_of.emplace_back(std::stoi(name), std::stoi(fields[1]));
  }
  for (std::size_t next = 0; next < tree.size(); ++next)
    for (const auto& [process, parent] : parent_of)
      if (parent == tree[next]) tree.push_back(process);
  return tree;
}

// Pins `pid` and every process under it; processes they start later
// inherit the pinning.
inline void pin_process_tree(pid_t pid, const std::vector<int>& cpus) {
  for (const pid_t process : process_tree(pid)) classroom::testing::pin_to_processors(process, cpus);
}

// Processor seconds of `pid` and every process under it, by process.
inline std::map<pid_t, double> tree_processor_seconds(pid_t pid) {
  std::map<pid_t, double> seconds;
  for (const pid_t process : process_tree(pid)) seconds[process] = classroom::testing::cpu_seconds(process);
  return seconds;
}

// The processor seconds a tree used between two readings (a process that
// ended in between is not counted).
inline double tree_seconds_between(const std::map<pid_t, double>& before, const std::map<pid_t, double>& after) {
  double used = 0;
  for (const auto& [process, seconds] : after) {
    const auto then = before.find(process);
    used += seconds - (then == before.end() ? 0 : then->second);
  }
  return used;
}

}  // namespace bench
