// Small fixtures of the menu tests: record files written byte for byte,
// files read back, and the key script that signs Mary Smith in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace menu::testing {

inline constexpr std::string_view sign_in_mary = R"("mARY" <Enter> "SMITH" <Enter> )";

inline std::string padded(std::string_view text, std::size_t width) {
  std::string field(text);
  field.resize(width, ' ');
  return field;
}

// A 166-byte progress record; `digits` fill the progress string from its
// start, the rest is "0".
inline std::string progress_record(std::string_view last, std::string_view first, std::string_view digits = "") {
  std::string progress(digits);
  progress.resize(144, '0');
  return padded(last, 15) + padded(first, 7) + progress;
}

// A 37-byte roster record with the threshold in hundredths.
inline std::string roster_record(std::string_view last, std::string_view first, std::string_view file,
                                 int threshold) {
  std::string record = padded(last, 15) + padded(first, 7) + padded(file, 12);
  record += static_cast<char>(threshold & 0xff);
  record += static_cast<char>((threshold >> 8) & 0xff);
  record += ' ';
  return record;
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace menu::testing
