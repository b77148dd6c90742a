// What the window sets while SDL's video starts: the typed compose table
// only without a compose file of the user's, no session bus only without
// one to reach, never a setting of the user's own, and nothing left after.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/backends/sdl/tests/environment_variable.h"
#include "platform/backends/sdl/typed_compose.h"
#include "platform/backends/sdl/video_start_environment.h"

namespace platform {
namespace {

struct EnvironmentCase {
  const char* name;
  const char* compose_file;  // XCOMPOSEFILE, null: unset
  const char* own_compose;   // a file of the user's, under the test's home: ".XCompose", ".config/XCompose" or null
  const char* bus_address;   // DBUS_SESSION_BUS_ADDRESS, null: unset
  bool bus_socket;           // the user's bus socket in XDG_RUNTIME_DIR
  bool sets_compose_file;
  bool sets_no_session_bus;
};

const EnvironmentCase environment_cases[] = {
    {"nothing_of_the_users", nullptr, nullptr, nullptr, false, true, true},
    {"compose_file_named", "/somewhere/Compose", nullptr, nullptr, false, false, true},
    {"compose_file_named_empty", "", nullptr, nullptr, false, false, true},
    {"x_compose_in_home", nullptr, ".XCompose", nullptr, false, false, true},
    {"xkbcommon_compose_in_config", nullptr, ".config/XCompose", nullptr, false, false, true},
    {"bus_address_named", nullptr, nullptr, "unix:path=/run/user/1000/bus", false, true, false},
    {"bus_socket_in_runtime_dir", nullptr, nullptr, nullptr, true, true, false},
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class VideoStart : public ::testing::TestWithParam<EnvironmentCase> {
 protected:
  VideoStart() {
    std::filesystem::create_directories(home_ / ".config");
    std::filesystem::create_directories(runtime_);
  }
  ~VideoStart() override { std::filesystem::remove_all(home_); }

  void make_bus_socket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (runtime_ / "bus").string();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }

  const std::filesystem::path home_ =
      std::filesystem::temp_directory_path() / ("video_start_home_" + std::to_string(::getpid()));
  const std::filesystem::path runtime_ = home_ / "runtime";
  EnvironmentVariable home_variable_{"HOME", home_.c_str()};
  EnvironmentVariable config_variable_{"XDG_CONFIG_HOME", nullptr};
  EnvironmentVariable runtime_variable_{"XDG_RUNTIME_DIR", runtime_.c_str()};
};

TEST_P(VideoStart, SetsOnlyWhatTheUserHasNotAndTakesItAwayAfter) {
  const EnvironmentCase& c = GetParam();
  const EnvironmentVariable compose_file("XCOMPOSEFILE", c.compose_file);
  const EnvironmentVariable bus_address("DBUS_SESSION_BUS_ADDRESS", c.bus_address);
  if (c.own_compose != nullptr) std::ofstream(home_ / c.own_compose) << "include \"%L\"\n";
  if (c.bus_socket) make_bus_socket();
  {
    const VideoStartEnvironment during;
    // Without a compose table on the system there is nothing to make the typed one from.
    const bool sets_compose_file = c.sets_compose_file && system_utf8_compose_table().has_value();
    EXPECT_EQ(during.set_compose_file(), sets_compose_file);
    EXPECT_EQ(during.set_no_session_bus(), c.sets_no_session_bus);
    const char* compose_now = std::getenv("XCOMPOSEFILE");
    if (sets_compose_file) {
      ASSERT_NE(compose_now, nullptr);
      std::ifstream table(compose_now);
      std::ifstream system_table(*system_utf8_compose_table());
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(table), {}),
                typed_compose_table(std::string(std::istreambuf_iterator<char>(system_table), {})));
    } else if (c.compose_file != nullptr) {
      EXPECT_STREQ(compose_now, c.compose_file);
    } else {
      EXPECT_EQ(compose_now, nullptr);
    }
    if (c.sets_no_session_bus) {
      EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
  }
  // Afterwards the user's own values, or nothing.
  if (c.compose_file != nullptr) {
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), c.compose_file);
  } else {
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
  }
  if (c.bus_address != nullptr) {
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), c.bus_address);
  } else {
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(UserSettings, VideoStart, ::testing::ValuesIn(environment_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table of the shapes X's compose tables have: ASCII results kept as
// they are (escaped quote and backslash too), others dropped, the
// beginnings of every longer sequence kept as dead ends, anything not a
// sequence of plain keys (comments, includes, other escapes) passed over.
TEST(TypedCompose, KeepsWhatDecidesTheTypedAsciiOfATable) {
  const std::string_view table = R"(# a comment
include "%L"
<dead_circumflex> <space>	: "^"	asciicircum # CIRCUMFLEX ACCENT
<dead_circumflex> <a>	: "â"	acircumflex
  <dead_diaeresis> <space>	: "\""	quotedbl
<Multi_key> <slash> <slash>	: "\\"	backslash
<Multi_key> <e> <apostrophe>	: "é"	eacute
<Multi_key> <minus> <minus> <period>	: "–"	endash
<Multi_key> <L> <T>	: "<"	less
<dead_acute> <e>	: "\351"
!Ctrl <a>	: "x"
)";
  EXPECT_EQ(typed_compose_table(table),
            "<dead_circumflex> <space> : \"^\"\n"
            "<dead_diaeresis> <space> : \"\\\"\"\n"
            "<Multi_key> <slash> <slash> : \"\\\\\"\n"
            "<Multi_key> <L> <T> : \"<\"\n"
            "<Multi_key> <L> <VoidSymbol> : VoidSymbol\n"
            "<Multi_key> <e> <VoidSymbol> : VoidSymbol\n"
            "<Multi_key> <minus> <VoidSymbol> : VoidSymbol\n"
            "<Multi_key> <minus> <minus> <VoidSymbol> : VoidSymbol\n"
            "<Multi_key> <slash> <VoidSymbol> : VoidSymbol\n");
  EXPECT_EQ(typed_compose_table("<dead_acute> <e> : \"é\"\n<Multi_key> <o> <e> : \"œ\"\n"), "");
}

// The system's own table (where there is one): the dead keys of non-US
// layouts type their character, in a small part of the table's lines.
TEST(TypedCompose, TheSystemTableKeepsTheDeadKeysInAFractionOfItsLines) {
  const auto system_table = system_utf8_compose_table();
  if (!system_table) GTEST_SKIP() << "no X compose table on this system";
  std::ifstream in(*system_table);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::string typed = typed_compose_table(text);
  for (const char* dead_key_line :
       {"<dead_circumflex> <space> : \"^\"\n", "<dead_grave> <space> : \"`\"\n", "<dead_tilde> <space> : \"~\"\n",
        "<dead_acute> <space> : \"'\"\n", "<dead_diaeresis> <space> : \"\\\"\"\n"})
    EXPECT_NE(typed.find(dead_key_line), std::string::npos) << dead_key_line;
  EXPECT_LT(std::ranges::count(typed, '\n') * 4, std::ranges::count(text, '\n'));
}

}  // namespace
}  // namespace platform
