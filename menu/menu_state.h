// The state of one run of a volume menu: which build runs, where the records
// are kept, what the student lookup found, and the text layout for the
// menu's wrapped texts. Owned by
// the program entry and handed to every routine of the menu.
#pragma once

#include "menu/volume_data.h"
#include "platform/platform.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"
#include "shared/student_records.h"
#include "shell/shell_state.h"

namespace menu {

struct MenuState {
  MenuState(platform::Platform& platform_in, course::SharedState& shared_in, course::RecordStore& store_in,
            const VolumeData& volume_in)
      : platform(platform_in), shared(shared_in), store(store_in), volume(volume_in) {}
  MenuState(const MenuState&) = delete;
  MenuState& operator=(const MenuState&) = delete;

  platform::Platform& platform;
  course::SharedState& shared;
  course::RecordStore& store;
  const VolumeData& volume;
  // Set afresh at every start: "STUDENTS.DAT" and 0.8 until the lookup.
  course::StudentRecordState records;
  // The menus break lines at "-" as well as at blanks (the default rules).
  shell::TextLayout text;
};

}  // namespace menu
