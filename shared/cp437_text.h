// The records' names are single-byte text as the course's original machines
// wrote it (code page 437). Anything that leaves the course as text for
// other programs (the class report, the activity log) is UTF-8, decoded here.
#pragma once

#include <string>
#include <string_view>

namespace course {

// Every byte as its code page 437 character in UTF-8: 0x20-0x7E as ASCII,
// 0x80-0xFF as the accented letters, box pieces and signs of the code page,
// and the control bytes 0x01-0x1F and 0x7F as the symbols the screen shows
// for them, so the result never holds a tab, a line break or another
// control character. 0x00 (an unset byte of a name field) reads as a blank.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace course
