/*
 * Collects the tokens of a text as owned strings, which stay valid after the text is gone.
 */
#include "css/values/split_tokens.h"

namespace orv::css {

std::vector<std::string> SplitTokens(std::string_view text, std::string_view separators) {
  std::vector<std::string> tokens;
  ForEachToken(text, separators, [&](std::string_view token) { tokens.emplace_back(token); });
  return tokens;
}

}  // namespace orv::css
