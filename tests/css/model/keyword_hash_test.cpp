#include "css/model/keyword_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::css {
namespace {

// The overlapping loads of the comparison see a difference in any byte, at every length a
// keyword may have.
TEST(KeywordHash, ShortTextsDifferingInAnyOneByteAreNotTheSame) {
  for (std::size_t length = 2; length <= 24; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i);
    const std::string copy = text;
    EXPECT_TRUE(sameShortText(text.data(), copy.data(), length)) << text;
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = text;
      changed[at] = '-';
      EXPECT_FALSE(sameShortText(text.data(), changed.data(), length)) << changed;
    }
  }
}

}  // namespace
}  // namespace orv::css
