#pragma once
// The declarations a style sheet writes, each as its text stands, so that the preview can tell
// a declaration of the lowered text that the lowering changed, resolved or added from one it
// passed through as written.
#include <string>
#include <string_view>
#include <unordered_set>

namespace orvtool {

class WrittenDeclarations {
 public:
  // text: UTF-8. Every piece between "{", "}" and ";", less blanks and comments in front and
  // blanks behind, counts as written (selectors too, which no declaration equals).
  explicit WrittenDeclarations(std::string_view text);

  // Whether the sheet writes the declaration (UTF-8) as it stands.
  bool contains(const std::string& declaration) const { return pieces_.contains(declaration); }

 private:
  std::unordered_set<std::string> pieces_;
};

}  // namespace orvtool
