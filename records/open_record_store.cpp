/*
 * Turns a records location into a store: a database location opens PostgreSQL, while an empty one
 * or another accepted kind falls through to files on the platform. Without COURSE_WITH_POSTGRES,
 * any non-empty location throws, even a directory.
 */
#include "records/open_record_store.h"

#include <stdexcept>
#include <string>

#include "shared/file_record_store.h"
#ifdef COURSE_WITH_POSTGRES
#include "records/postgres_record_store.h"
#include "records/records_location.h"
#endif

namespace course {

std::unique_ptr<RecordStore> open_record_store(platform::Platform& course_platform, std::string_view records) {
#ifdef COURSE_WITH_POSTGRES
  if (!records.empty()) {
    std::string refusal;
    const auto location = parse_records_location(records, refusal);
    // parse_records_location returns no location when it refuses, and its `refusal` text becomes
    // the exception's message.
    if (!location) throw std::invalid_argument(refusal);
    if (location->kind == RecordsLocation::Kind::database) {
      return std::make_unique<PostgresRecordStore>(location->value, printable_records_location(*location));
    }
  }
#else
  // The web page keeps its records in the browser's files only.
  if (!records.empty()) throw std::invalid_argument("--records: no records database in this build");
#endif
  return std::make_unique<FileRecordStore>(course_platform);
}

}  // namespace course
