// A web page cannot start programs, and the browser's C library has no
// posix_spawnp: here it always fails, so a printer command (never set by
// the page, which prints to downloads) reports that it cannot be started.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}
