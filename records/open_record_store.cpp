#include "records/open_record_store.h"

#include "shared/file_record_store.h"

namespace course {

std::unique_ptr<RecordStore> open_record_store(platform::Platform& course_platform) {
  return std::make_unique<FileRecordStore>(course_platform);
}

}  // namespace course
