#pragma once
// The rules of a CSS text, cut as the filter's reader cuts them (comments and the HTML
// comment markers skipped, tabs and line breaks read as blanks and other control characters
// dropped, at-rules passed over with their whole blocks, a rule's block ending at its first
// "}", selector groups split at the commas outside brackets, parentheses and quotes), with
// where each rule and declaration lies in the text, so that the preview can show the text as
// written. The tool does this on its own: it reaches the filter only through its exports.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvtool {

struct DeclarationText {
  std::size_t begin = 0, end = 0;  // from its first character to its ";" or last character
  std::string property;            // the name's characters before the ":", lower-cased
  bool complete = false;           // it has both a name and a value
};

struct RuleText {
  std::size_t begin = 0;               // the first character of the selector text
  std::size_t open = 0;                // the "{"
  std::size_t end = 0;                 // just after the "}", or the end of the text
  std::vector<std::string> selectors;  // normalised as the reader does: the names of their records
  std::vector<DeclarationText> declarations;
};

// Rules in the order the reader creates them; a selector group followed by a block whose
// text is empty makes no rule, as in the reader.
std::vector<RuleText> splitRules(std::string_view text);

}  // namespace orvtool
