// The tables of the records database and their versions. The schema is made
// by `algebra records init` and brought up to this program's version by
// `algebra records upgrade`, each in one transaction; a program finding a
// schema newer than its own refuses it rather than guess at its tables.
//
// The tables hold what the data directory's files hold, keyed as those
// records are: a progress record by its class (the progress file's name)
// and record number, a roster entry by its record number, a visit of the
// activity log by its place in the log, and user.dat's names in one row;
// the attempts log, the teacher's changes and REMOVED.LOG as their lines.
// Names and progress digits are kept as the records' bytes (code page 437,
// trailing blanks of a name field stripped), so that a data directory
// carried in and out comes back byte for byte.
#pragma once

#include <string>

#include "records/postgres_connection.h"

namespace course::postgres {

// The schema version this program reads and writes.
inline constexpr int current_schema_version = 3;

// The version stored in the database; 0 when it holds no records schema.
int stored_schema_version(Connection& connection);

struct SchemaChange {
  int version_before = 0;
  int version_after = 0;
};

// Makes the schema at the current version. A database whose schema is
// already current is left as it is; an older one is left for upgrade_schema
// and a newer one refused (both DatabaseError, saying which command helps).
SchemaChange init_schema(Connection& connection);

// Brings an older schema up to the current version, every step in one
// transaction (a failed step leaves the database as it was). A current
// schema is left as it is; no schema, or a newer one, is refused.
SchemaChange upgrade_schema(Connection& connection);

// Throws DatabaseError unless the schema is at the current version, with
// the command that helps (init, upgrade, or a newer program).
void require_current_schema(Connection& connection);

// Makes the schema at an older version (for the tests of upgrade_schema).
void init_schema_at_version(Connection& connection, int version);

}  // namespace course::postgres
