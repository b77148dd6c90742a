// Moving a data directory's records into the records database and back:
// `algebra records import --from DIR` and `algebra records export --to DIR`.
// Everything the course keeps travels: the roster (every record, its unread
// byte too), each progress file the course would open (STUDENTS.DAT and
// those the roster sends students to), user.dat's names, the activity
// log's visits, and the attempts log, the teacher's changes (CHANGES.LOG)
// and the removed students (REMOVED.LOG) line by line. A directory the
// course wrote comes back byte for byte.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "records/postgres_connection.h"
#include "records/record_file_chunks.h"

namespace course {

struct TransferSummary {
  std::size_t roster_entries = 0;
  std::size_t progress_files = 0;
  std::size_t progress_records = 0;
  std::size_t visits = 0;
  std::size_t attempts = 0;  // lines of ATTEMPTS.LOG, CHANGES.LOG and REMOVED.LOG
  std::size_t changes = 0;
  std::size_t removals = 0;
  bool signed_in_student = false;  // user.dat
  // What did not travel, one line each (a partial record at a file's end,
  // log lines that are no entry, a user.dat the course did not write).
  std::vector<std::string> left_behind;
};

// Copies the records of the data directory that `directory`'s file calls
// reach into the database, in one transaction. The database must have the
// current schema and hold no records yet (import does not merge).
// Throws postgres::DatabaseError or RecordFileError; nothing is stored then.
// The files are read `chunk_bytes` at a time (> 0).
TransferSummary import_records(platform::Platform& directory, postgres::Connection& database,
                               std::size_t chunk_bytes = file_chunk_bytes);

// Writes the database's records as the data directory's files, read in one
// snapshot. None of the files it would write may exist already (nothing is
// written then). Throws postgres::DatabaseError or RecordFileError; a
// failure on the way may leave the files begun so far. The rows are read a
// batch at a time and each file is written `chunk_bytes` at a time.
TransferSummary export_records(postgres::Connection& database, platform::Platform& directory,
                               std::size_t chunk_bytes = file_chunk_bytes);

}  // namespace course
