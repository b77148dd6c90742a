#include "platform/backends/server/screen_update.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool row_differs(const ScreenPixels& a, const ScreenPixels& b, int row) {
  const auto* first = a.data() + row * screen_width;
  const auto* second = b.data() + row * screen_width;
  return !std::equal(first, first + screen_width, second);
}

int packed_byte(const std::uint8_t* p) {
  // The leftmost pixel lands in the top bits: pixels 1, 2, 3, 0 give 0x40 | 0x20 | 0x0C | 0 =
  // 0x6C.
  return ((p[0] & 3) << 6) | ((p[1] & 3) << 4) | ((p[2] & 3) << 2) | (p[3] & 3);
}

// Row `row` of `now` against the page's row (none: zeros).
void append_packed_row(std::string& out, const std::optional<ScreenPixels>& shown, const ScreenPixels& now, int row) {
  const std::size_t start = static_cast<std::size_t>(row) * screen_width;
  const std::uint8_t* current = now.data() + start;
  char packed[packed_row_bytes];
  if (shown) {
    const std::uint8_t* before = shown->data() + start;
    for (int i = 0; i < packed_row_bytes; ++i)
      packed[i] = static_cast<char>(packed_byte(current + 4 * i) ^ packed_byte(before + 4 * i));
  } else {
    for (int i = 0; i < packed_row_bytes; ++i) packed[i] = static_cast<char>(packed_byte(current + 4 * i));
  }
  out.append(packed, packed_row_bytes);
}

// Level 1, intentionally the fastest: a whole screen (a new menu or
// problem) deflates in about 0.1 ms to some 2.4 KiB, where level 6 took
// 0.28 ms for 2.0 KiB. A serve of a thousand students spent two fifths of
// its processor time in the compressor at level 6; a typed character's few
// rows come out the same size at either level.
constexpr int compression_level = 1;

// The rows of `now` that differ from `shown` as blocks (see the header), or
// all of them when the page has no screen.
std::string changed_rows(const std::optional<ScreenPixels>& shown, const ScreenPixels& now) {
  std::array<bool, screen_height> changed{};
  int changed_count = 0;
  for (int row = 0; row < screen_height; ++row) {
    changed[static_cast<std::size_t>(row)] = !shown || row_differs(*shown, now, row);
    changed_count += changed[static_cast<std::size_t>(row)];
  }
  std::string raw;
  raw.reserve(static_cast<std::size_t>(changed_count) * (packed_row_bytes + 2));
  int row = 0;
  while (row < screen_height) {
    if (!changed[static_cast<std::size_t>(row)]) {
      ++row;
      continue;
    }
    int end = row + 1;
    while (end < screen_height && changed[static_cast<std::size_t>(end)]) ++end;
    raw += static_cast<char>(row);
    raw += static_cast<char>(end - row);
    for (int r = row; r < end; ++r) append_packed_row(raw, shown, now, r);
    row = end;
  }
  return raw;
}

}  // namespace

struct ScreenUpdateEncoder::Stream {
  z_stream z{};
  bool ready = false;
};

ScreenUpdateEncoder::ScreenUpdateEncoder() : stream_(std::make_unique<Stream>()) {
  stream_->ready = deflateInit(&stream_->z, compression_level) == Z_OK;
}

// Defined here, where Stream is complete, as the unique_ptr needs to delete it.
ScreenUpdateEncoder::~ScreenUpdateEncoder() {
  if (stream_->ready) deflateEnd(&stream_->z);
}

std::string ScreenUpdateEncoder::update(const std::optional<ScreenPixels>& shown, const ScreenPixels& now) {
  const std::string raw = changed_rows(shown, now);
  if (raw.empty() || !stream_->ready) return {};
  z_stream& z = stream_->z;
  // Starts a fresh stream but keeps the memory and level set up by deflateInit.
  if (deflateReset(&z) != Z_OK) return {};
  // deflateBound is the most this input can take, so the single Z_FINISH call below has room to
  // end the stream. The extra byte holds the letter.
  std::string out(1 + deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
  out[0] = shown ? 'C' : 'W';
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data() + 1);
  z.avail_out = static_cast<uInt>(out.size() - 1);
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return {};
  out.resize(1 + z.total_out);
  return out;
}

std::string screen_update(const std::optional<ScreenPixels>& shown, const ScreenPixels& now) {
  ScreenUpdateEncoder encoder;
  return encoder.update(shown, now);
}

bool apply_screen_update(const std::string& update, ScreenPixels& screen) {
  // No update is bigger than the whole screen with its block headers.
  constexpr std::size_t most = screen_height * (packed_row_bytes + 2);
  if (update.empty() || (update[0] != 'W' && update[0] != 'C')) return false;
  std::vector<Bytef> raw(most);
  uLongf size = most;
  // Output longer than the buffer makes this fail; on success `size` becomes the inflated length.
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(update.data() + 1),
                 static_cast<uLong>(update.size() - 1)) != Z_OK)
    return false;
  // Cleared only once the data has inflated, so a broken stream leaves the old screen.
  if (update[0] == 'W') screen.fill(0);
  std::size_t at = 0;
  while (at < size) {
    if (at + 2 > size) return false;
    const int first = raw[at];
    const int count = raw[at + 1];
    at += 2;
    // Checked before any row of the block is touched: first row 198 with count 3 makes 201, past
    // the 200 rows, and is refused.
    if (count == 0 || first + count > screen_height || at + std::size_t(count) * packed_row_bytes > size) return false;
    for (int row = first; row < first + count; ++row) {
      for (int i = 0; i < packed_row_bytes; ++i) {
        const int byte = raw[at++];
        for (int k = 0; k < 4; ++k)
          screen[static_cast<std::size_t>(row * screen_width + i * 4 + k)] ^=
              static_cast<std::uint8_t>((byte >> (6 - 2 * k)) & 3);
      }
    }
  }
  return true;
}

}  // namespace platform
