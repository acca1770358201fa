/*
 * Answers whether a declaration stands word for word in a style sheet, from a sorted set of
 * hashes. The constructor trims each piece before hashing it, while contains hashes its argument
 * untouched, so callers must pass it without outer blanks or leading comments.
 */
#include "orvcss/written_declarations.h"

#include <algorithm>
#include <functional>

namespace orvtool {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\f";

std::string_view withoutBlanksAndComments(std::string_view piece) {
  for (;;) {
    // For a piece of nothing but blanks the search gives npos, and std::min turns that into
    // removing everything.
    piece.remove_prefix(std::min(piece.find_first_not_of(kBlanks), piece.size()));
    if (!piece.starts_with("/*")) break;
    const std::size_t end = piece.find("*/", 2);
    // An unclosed comment swallows the rest of the piece.
    piece.remove_prefix(end == std::string_view::npos ? piece.size() : end + 2);
  }
  const std::size_t last = piece.find_last_not_of(kBlanks);
  return piece.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

}  // namespace

WrittenDeclarations::WrittenDeclarations(std::string_view text) {
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("{};", begin);
    // Without a further delimiter `end` is npos, and substr cuts the oversized count to the rest
    // of the text.
    const std::string_view piece = withoutBlanksAndComments(text.substr(begin, end - begin));
    if (!piece.empty()) hashes_.push_back(std::hash<std::string_view>{}(piece));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  std::sort(hashes_.begin(), hashes_.end());
  hashes_.erase(std::unique(hashes_.begin(), hashes_.end()), hashes_.end());
  hashes_.shrink_to_fit();
}

bool WrittenDeclarations::contains(std::string_view declaration) const {
  return std::binary_search(hashes_.begin(), hashes_.end(), std::hash<std::string_view>{}(declaration));
}

}  // namespace orvtool
