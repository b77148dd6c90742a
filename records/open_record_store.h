// The one place that chooses where a course's student records are kept.
// The course (desktop, page), each course of a classroom server, the
// teachers' pages and `algebra report` get their store here, so that a new
// kind of store is chosen for all of them in one function.
#pragma once

#include <memory>
#include <string_view>

#include "platform/platform.h"
#include "shared/record_store.h"

namespace course {

// The store of the course that runs on `course_platform`: with no
// `records` location (or a directory, which the platform's data directory
// then is), the data directory's files through that platform's file calls
// (with its locks, failure injection and failure detail); with a records
// database's location (--records URL, checked by parse_records_location),
// that database. The platform outlives the store. Throws
// std::invalid_argument for a location that parse_records_location refuses.
std::unique_ptr<RecordStore> open_record_store(platform::Platform& course_platform, std::string_view records = {});

}  // namespace course
