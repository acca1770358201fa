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
  CustomProperty,   // a custom property: it serves var() and is not written itself
};

// Whether the lowered text goes without the declaration.
constexpr bool isDropped(DeclarationFate fate) { return fate >= DeclarationFate::KeywordDropped; }

// Why a block is dropped whole, with every declaration and rule inside it.
enum class BlockDrop : std::uint8_t {
  NotForPrint,    // @media that a printed A4 page does not match
  Unsupported,    // @supports whose condition is false
  Container,      // @container: a page has no containers to query
  AtRuleRemoved,  // @font-face, @keyframes, @page, @property and every other at-rule
  NestedTooDeep,  // deeper than the stage follows blocks
  NoSelector,     // no selector the stage can write (or nesting made them too many)
  SeveralLayers,  // a block behind a list of layer names
};

// Told of every declaration of a style rule that the page gets (for a group whose selectors
// resolve var() apart, once per selector), with the text written for it.
class DeclarationObserver {
 public:
  virtual ~DeclarationObserver() = default;
  virtual void declarationLowered(const Declaration& declaration, DeclarationFate fate, std::string_view written) = 0;
  // Told once of each block dropped whole, and of nothing inside it.
  virtual void blockDropped(const Rule& /*rule*/, BlockDrop /*why*/) {}
};

}  // namespace orv::lowering
