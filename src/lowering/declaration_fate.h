#pragma once
// What the stage did with one declaration, for those who count or show it.
#include <cstdint>
#include <string_view>

#include "lowering/syntax/parser.h"

namespace orv::lowering {

enum class DeclarationFate : std::uint8_t {
  AsWritten,        // passed through as written
  Lowered,          // its value was rewritten
  Resolved,         // var() was replaced (and the value lowered after that)
  KeywordDropped,   // a CSS-wide keyword
  ContentsDropped,  // display: contents
  FamiliesDropped,  // only platform and emoji font families
  CannotLower,      // math over units that do not reduce, currentColor without a colour, ...
  Unresolved,       // a var() without a value: a cycle, or missing without fallback
  PrefixedTwin,     // vendor-prefixed beside the same property unprefixed
};

constexpr bool isDropped(DeclarationFate fate) { return fate >= DeclarationFate::KeywordDropped; }

// Told of every declaration of a style rule that the page gets (for a group whose selectors
// resolve var() apart, once per selector), with the text written for it.
class DeclarationObserver {
 public:
  virtual ~DeclarationObserver() = default;
  virtual void declarationLowered(const Declaration& declaration, DeclarationFate fate, std::string_view written) = 0;
};

}  // namespace orv::lowering
