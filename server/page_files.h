// The student page's files, compiled into the server (server/page/, and the
// screen script, head and style sheet it shares with the WebAssembly page
// from web/): the only files it serves, each at its fixed address.
#pragma once

#include <span>
#include <string_view>

namespace classroom {

struct PageFile {
  std::string_view path;  // the address, "/" for the page itself
  std::string_view content_type;
  std::string_view body;
};

std::span<const PageFile> page_files();

}  // namespace classroom
