// Writing a screen dump to a file, for either encoder of encode_png (libpng
// in the native builds, the page's own in the web build).
#include <cerrno>
#include <cstdio>

#include "platform/errors.h"
#include "platform/raster/png_writer.h"
#include "platform/services/file_store.h"

namespace platform {

int write_png(const std::string& path, const Framebuffer& fb) {
  const std::vector<std::uint8_t> bytes = encode_png(fb);
  if (bytes.empty()) return error::device_io;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return error_code_from_errno(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return error_code_from_errno(written ? errno : write_errno);
  return error::ok;
}

}  // namespace platform
