#pragma once
// Text from the input placed into the preview page: as HTML text or attribute values, and
// as CSS string literals inside a style attribute.
#include <string>
#include <string_view>

namespace orvtool {

// UTF-8 text with & < > " ' written as character references; as element content only
// (textOnly), with & and < alone, which is all that text needs and keeps large pages small.
std::string htmlEscaped(std::string_view text, bool textOnly = false);
// A double-quoted CSS string: quotes, backslashes and control characters as CSS escapes, so
// that nothing in the text can end the string or the declaration.
std::string cssStringLiteral(std::string_view text);

}  // namespace orvtool
