#pragma once
// The display HTML gives its elements by default, where a style sheet does not say.
#include <string_view>

namespace orv::lowering {

// The level-2 display keyword of an HTML element name (any case), or empty for a name that is
// no HTML element with a default the filter can use.
std::string_view defaultDisplayOf(std::string_view element);

// The element a selector's subject names ("a" of "nav a:hover", "p" of "p.lead"), or empty
// where the subject names none or is a pseudo-element.
std::string_view subjectElementOf(std::string_view selector);

}  // namespace orv::lowering
