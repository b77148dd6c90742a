// The web page's speech: the browser's own speech synthesis, reached
// through the page's script (web/course_speech.js, Module.courseSpeech).
#pragma once

#include <memory>

#include "platform/services/speech.h"

namespace platform {

std::unique_ptr<Speech> make_web_speech();

}  // namespace platform
