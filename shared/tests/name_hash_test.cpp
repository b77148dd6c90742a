// The names' hash reads every byte of a name of any length: names that
// differ in one byte only, at any place, hash apart.
#include <gtest/gtest.h>

#include <string>

#include "shared/name_hash.h"

namespace course {
namespace {

TEST(NameHash, EveryByteOfANameOfAnyLengthCounts) {
  for (std::size_t length = 0; length <= 24; ++length) {
    // A name cut from a longer text: the bytes after it never count.
    const std::string text = std::string(length, 'a') + "zzzzzzzz";
    const std::string_view name(text.data(), length);
    const std::uint64_t hash = text_hash(name);
    EXPECT_EQ(hash, text_hash(std::string(length, 'a'))) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed(length, 'a');
      changed[at] = 'b';
      EXPECT_NE(text_hash(changed), hash) << "length " << length << ", byte " << at;
      changed[at] = '\xe1';
      EXPECT_NE(text_hash(changed), hash) << "length " << length << ", byte " << at;
    }
  }
  EXPECT_NE(names_hash("ab", "c"), names_hash("a", "bc"));
}

}  // namespace
}  // namespace course
