// The records of a data directory that a teacher's command reads or
// changes: its files through a platform that has nothing else to do.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/files_only_platform.h"
#include "records/open_record_store.h"
#include "shared/record_store.h"

namespace course {

// Where messages say the records are: the data directory, or the database.
inline std::string records_shown(const std::string& data_dir, const std::string& records) {
  return records.empty() ? data_dir : std::string("the records database");
}

// `records`: a --records location ("": the data directory's files).
struct DirectoryRecords {
  explicit DirectoryRecords(const std::string& data_dir, const std::string& records = {})
      : files(files_config(data_dir)), store(open_record_store(files, records)) {}
  static platform::CommonConfig files_config(const std::string& data_dir) {
    platform::CommonConfig config;
    config.data_dir = data_dir;
    return config;
  }
  platform::FilesOnlyPlatform files;
  std::unique_ptr<RecordStore> store;
};

}  // namespace course
