// `algebra records init|upgrade|import|export`: the records database's own
// commands, for whoever looks after the server: make the records' tables,
// bring them up to this program's version, carry a data directory's
// records in, or write them out as a data directory again.
#pragma once

#include <ostream>
#include <string>

namespace course {

struct RecordsCommand {
  std::string action;    // "init", "upgrade", "import" or "export"
  std::string records;   // --records: the database's location (never a password)
  std::string from_dir;  // import: the data directory read
  std::string to_dir;    // export: the data directory written (made when missing)
};

// Runs the command, telling what it did on `out` and what failed on `err`
// (a location is shown without any password). Exit status: 0 done, 1 the
// database or a file failed, 2 no usable database location or directory.
int run_records_command(const RecordsCommand& command, std::ostream& out, std::ostream& err);

}  // namespace course
