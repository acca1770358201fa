#include "orvcss/written_declarations.h"

namespace orvtool {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\f";

std::string_view withoutBlanksAndComments(std::string_view piece) {
  for (;;) {
    piece.remove_prefix(std::min(piece.find_first_not_of(kBlanks), piece.size()));
    if (!piece.starts_with("/*")) break;
    const std::size_t end = piece.find("*/", 2);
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
    const std::string_view piece = withoutBlanksAndComments(text.substr(begin, end - begin));
    if (!piece.empty()) pieces_.emplace(piece);
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
}

}  // namespace orvtool
