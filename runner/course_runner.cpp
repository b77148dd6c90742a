#include "runner/course_runner.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "runner/attempts_recorder.h"
#include "runner/program_registry.h"
#include "shell/spoken_forms.h"
#include "startup/shared_tables.h"

namespace course {

namespace {

int finish(platform::Platform& platform, int status) {
  platform.trace("exit", {{"status", static_cast<long long>(status)}});
  return status;
}

// A data directory the course cannot write in is said before the first
// screen, not first at the sign-in's message: the course still goes on,
// since the records in it can be read.
void report_unwritable_data_directory(platform::Platform& platform) {
  if (platform.check_data_directory_writable() == platform::error::ok) return;
  const platform::FailureDetail failure = platform.last_failure();
  platform.tell_user("the data directory " + failure.path + " cannot be written (" + failure.reason +
                     "): records can be read, but new students and their work cannot be saved");
  platform.trace("data-dir", {{"path", failure.path}, {"writable", false}, {"reason", failure.reason}});
}

void run_quit_hook(const QuitHook& hook, platform::Platform& platform, SharedState& shared, RecordStore& store) {
  if (!hook) return;
  try {
    hook(platform, shared, store);
  } catch (const platform::ScriptEnded&) {
    // The script ended while the work was being stored; nothing more to do.
  } catch (const platform::QuitRequested&) {
  }
}

}  // namespace

int run_course(platform::Platform& platform, SharedState& shared, RecordStore& store, std::string_view start_program,
               const QuitHook& on_quit_in_unit, RunLimits limits) {
  platform.set_program_lookup([](std::string_view name) { return find_program(name) != nullptr; });
  const ProgramInfo* program = nullptr;
  try {
    program = find_program(start_program);
  } catch (const std::logic_error& fault) {
    std::fprintf(stderr, "algebra: the course is built wrongly: %s\n", fault.what());
    return finish(platform, 1);
  }
  if (program == nullptr) {
    std::fprintf(stderr, "algebra: no program of the course is named \"%.*s\"\n",
                 static_cast<int>(start_program.size()), start_program.data());
    return finish(platform, 1);
  }
  report_unwritable_data_directory(platform);
  if (!program->is_startup()) {
    startup::fill_text_tables(shared);
    startup::build_shared_images(shared, program->volume());
  }

  // Every judged answer of Practice and the tests goes into the attempts log.
  AttemptsRecorder attempts(platform, shared, store);
  const platform::ObserverAdded recording(platform.events(), attempts);
  struct FinishAttempts {
    AttemptsRecorder& attempts;
    ~FinishAttempts() { attempts.finish(); }
  } finish_attempts{attempts};

  for (;;) {
    // The start-up may have changed the language.
    platform.read_aloud().set_language(shell::speech_language(shared.language));
    platform.events().program_started(program->name());
    try {
      program->run(platform, shared, store);
    } catch (const platform::ScriptEnded&) {
      return finish(platform, 0);
    } catch (const platform::QuitRequested&) {
      if (program->is_unit()) run_quit_hook(on_quit_in_unit, platform, shared, store);
      return finish(platform, 0);
    } catch (const platform::ProgramFailed& failure) {
      std::fprintf(stderr, "algebra: %s failed with error %d: %s\n", std::string(program->name()).c_str(),
                   failure.code, failure.what());
      return finish(platform, 1);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "algebra: %s failed: %s\n", std::string(program->name()).c_str(), failure.what());
      return finish(platform, 1);
    }

    const std::string next = platform.take_hand_over();
    if (next.empty() || limits.stop_at_handover) return finish(platform, 0);
    program = find_program(next);
    if (program == nullptr) {
      // hand_over refuses unknown names, so this means the table changed.
      std::fprintf(stderr, "algebra: no program of the course is named \"%s\"\n", next.c_str());
      return finish(platform, 1);
    }
  }
}

}  // namespace course
