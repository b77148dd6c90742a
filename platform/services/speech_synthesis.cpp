#include "platform/services/speech_synthesis.h"

#include <algorithm>

#include "platform/services/file_store.h"

#ifdef COURSE_WITH_ESPEAK
#include <espeak-ng/espeak_ng.h>
#endif

namespace platform {

bool SpeechSynthesis::built_in() {
#ifdef COURSE_WITH_ESPEAK
  return true;
#else
  return false;
#endif
}

#ifdef COURSE_WITH_ESPEAK

namespace {

// The library hands the samples over in pieces, to this callback.
int collect_samples(short* wave, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<std::int16_t>*>(events != nullptr ? events->user_data : nullptr);
  if (out != nullptr && wave != nullptr && count > 0) out->insert(out->end(), wave, wave + count);
  return 0;
}

struct LibraryState {
  int sample_rate = 0;
  std::string missing;
};

// The voice the library speaks with now: it has one for the whole process.
std::string& library_voice() {
  static std::string voice = "en";
  return voice;
}

// Takes the language's voice, unless the library has it already; a voice
// the data lacks leaves the one before.
void use_voice(SpeechLanguage language) {
  const std::string code(speech_language_code(language));
  if (library_voice() == code) return;
  if (espeak_ng_SetVoiceByName(code.c_str()) == ENS_OK) library_voice() = code;
}

// The library keeps one state for the whole process, with a thread of its
// own, and hangs when it is started again after espeak_ng_Terminate: it is
// started once, at the first synthesiser, and left to the end of the process.
const LibraryState& started_library() {
  static const LibraryState state = [] {
    LibraryState started;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    // The library's own error printing is never called: a course without
    // voice data is silent, not noisy.
    if (espeak_ng_Initialize(&context) != ENS_OK) {
      espeak_ng_ClearErrorContext(&context);
      started.missing = "no voice data";
      return started;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK ||
        espeak_ng_SetVoiceByName("en") != ENS_OK) {
      started.missing = "no English voice";
      return started;
    }
    espeak_SetSynthCallback(collect_samples);
    started.sample_rate = std::max(espeak_ng_GetSampleRate(), 0);
    if (started.sample_rate == 0) started.missing = "no sample rate";
    return started;
  }();
  return state;
}

}  // namespace

SpeechSynthesis::SpeechSynthesis() {
  const LibraryState& library = started_library();
  sample_rate_ = library.sample_rate;
  missing_ = library.missing;
}

SpeechSynthesis::~SpeechSynthesis() = default;

std::vector<std::int16_t> SpeechSynthesis::samples(std::string_view words) {
  std::vector<std::int16_t> out;
  if (!available() || words.empty()) return out;
  use_voice(language_);
  const std::string text(words);
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &out);
  return out;
}

#else

SpeechSynthesis::SpeechSynthesis() : missing_("built without speech synthesis") {}
SpeechSynthesis::~SpeechSynthesis() = default;
std::vector<std::int16_t> SpeechSynthesis::samples(std::string_view) { return {}; }

#endif

namespace {

void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}
void put_u16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>(value >> 8);
}

}  // namespace

int write_wav_file(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  put_u32(bytes, 36 + data_bytes);
  bytes += "WAVEfmt ";
  put_u32(bytes, 16);
  put_u16(bytes, 1);  // PCM
  put_u16(bytes, 1);  // mono
  put_u32(bytes, static_cast<std::uint32_t>(sample_rate));
  put_u32(bytes, static_cast<std::uint32_t>(sample_rate) * 2);
  put_u16(bytes, 2);
  put_u16(bytes, 16);
  bytes += "data";
  put_u32(bytes, data_bytes);
  for (const std::int16_t sample : samples) put_u16(bytes, static_cast<std::uint16_t>(sample));
  return write_file_at_path(path, bytes);
}

}  // namespace platform
