#pragma once
// The declarations a style sheet writes, each as its text stands, so that the preview can tell
// a declaration of the lowered text that the lowering changed, resolved or added from one it
// passed through as written. The pieces are kept as their hashes, sorted, eight bytes each,
// since the preview holds them beside the filter's work on a large sheet: a declaration that
// hashes alike with a written piece (about one chance in 2^64 for each pair) counts as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvtool {

class WrittenDeclarations {
 public:
  // text: UTF-8. Every piece between "{", "}" and ";", less blanks and comments in front and
  // blanks behind, counts as written (selectors too, which no declaration equals).
  explicit WrittenDeclarations(std::string_view text);

  // Whether the sheet writes the declaration (UTF-8) as it stands.
  bool contains(std::string_view declaration) const;

 private:
  std::vector<std::size_t> hashes_;  // sorted, each once
};

}  // namespace orvtool
