#include "startup/startup_program.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/draw.h"
#include "shared/course_catalogue.h"
#include "shared/elapsed_time.h"
#include "shared/messages.h"
#include "startup/shared_tables.h"
#include "startup/title_picture.h"

namespace startup {

namespace {

constexpr double title_seconds = 10.0;
constexpr double disk_retry_pause_seconds = 0.25;

// What differs between the two volumes' start-up programs.

// The start-up program's error handler: disk errors show their message over
// the picture and are retried at once; anything else has no handling here
// and ends the run, naming what failed.
class StartupErrorHandler : public platform::ErrorHandler {
 public:
  StartupErrorHandler(platform::Platform& platform, course::Language language)
      : platform_(platform), language_(language) {}
  // What the next operation works on, for the message of a fatal error.
  void set_subject(std::string subject) { subject_ = std::move(subject); }

  void handle(int code) override {
    if (code == platform::error::permission_denied || code == platform::error::disk_not_ready) {
      platform_.display().print_at(23, 5, course::tr(language_, "Please check the disk drive."));
      // Intentionally a moment's pause before the retry: it shows the
      // message and lets a closed window or a stop signal end the run,
      // where an instant retry would spin for as long as the drive fails.
      platform_.wait_seconds(disk_retry_pause_seconds);
      return;
    }
    // The course runner reports the code itself; the message says what failed.
    throw platform::ProgramFailed(code, code == platform::error::file_not_found
                                            ? "no program or file named " + subject_
                                            : "cannot go on with " + subject_);
  }

 private:
  platform::Platform& platform_;
  course::Language language_;
  std::string subject_;
};

// Puts QUORN1.PIC from the data directory on the screen, or the shipped
// copy when the file is missing or is not a memory image.
void show_title_picture(platform::Platform& platform, StartupErrorHandler& handler) {
  handler.set_subject(std::string(title_picture_file_name));
  std::vector<std::uint8_t> bytes;
  bool missing = false;
  platform::retry_until_done(platform, handler, [&] {
    bytes.clear();
    const int code = platform.read_whole_file(title_picture_file_name, bytes);
    missing = code == platform::error::file_not_found;
    return missing ? platform::error::ok : code;
  });
  platform::Framebuffer& screen = platform.display().pixels();
  if (missing || !platform::load_memory_image(screen, bytes)) platform::load_memory_image(screen, shipped_title_picture());
}

void run_startup(platform::Platform& platform, course::SharedState& state, int volume) {
  platform.display().clear();  // black screen, cursor at home
  StartupErrorHandler handler(platform, state.language);
  fill_text_tables(state);
  show_title_picture(platform, handler);
  const double shown_at = platform.seconds_since_midnight();

  build_shared_images(state, volume);

  // The picture stays for ten seconds in all, counted from when it showed;
  // the wait is checked again in case a pause ends early.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const double remaining = title_seconds - course::elapsed_seconds(shown_at, platform.seconds_since_midnight());
    if (remaining <= 0.0) break;
    platform.wait_seconds(remaining);
  }

  const std::string_view menu_program = course::volume_program_row(course::ProgramKind::startup, volume).hands_over_to;
  handler.set_subject(std::string(menu_program));
  platform::retry_until_done(platform, handler, [&] { return platform.hand_over(menu_program); });
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& state, int volume) { run_startup(platform, state, volume); }

}  // namespace startup
