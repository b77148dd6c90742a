#include "platform/services/speech_synthesis.h"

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

}  // namespace

SpeechSynthesis::SpeechSynthesis() {
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  // The library's own error printing is never called: a course without
  // voice data is silent, not noisy.
  if (espeak_ng_Initialize(&context) != ENS_OK) {
    espeak_ng_ClearErrorContext(&context);
    missing_ = "no voice data";
    return;
  }
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK ||
      espeak_ng_SetVoiceByName("en") != ENS_OK) {
    espeak_ng_Terminate();
    missing_ = "no English voice";
    return;
  }
  espeak_SetSynthCallback(collect_samples);
  sample_rate_ = espeak_ng_GetSampleRate();
  if (sample_rate_ <= 0) {
    espeak_ng_Terminate();
    sample_rate_ = 0;
    missing_ = "no sample rate";
  }
}

SpeechSynthesis::~SpeechSynthesis() {
  if (available()) espeak_ng_Terminate();
}

std::vector<std::int16_t> SpeechSynthesis::samples(std::string_view words) {
  std::vector<std::int16_t> out;
  if (!available() || words.empty()) return out;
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
