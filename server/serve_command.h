// `algebra serve`: the course for a whole class from one machine.
#pragma once

#include "app/command_line.h"

namespace classroom {

// Serves until SIGTERM, SIGINT or SIGHUP, then stores every running unit's
// work and returns 0; 1 when it cannot start (a message on standard error),
// 2 for a bad setting. With --hash-password, writes the hash and ends.
int run_serve_command(const course::CommandLineOptions& options);

}  // namespace classroom
