// The languages' message catalogues as msgfmt compiled them, built into the
// program by the build (cmake/catalogues.cmake) from po/<language>/*.po.
#pragma once

#include <span>
#include <string_view>

namespace course {

// The compiled catalogue of a language code ("es"); empty for a language
// without one.
std::span<const unsigned char> compiled_catalogue(std::string_view code);

}  // namespace course
