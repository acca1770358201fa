#include <algorithm>
#include <array>
#include <optional>

#include "css/reader/shorthand_expansion.h"
#include "css/values/validation.h"

namespace orv::css {

namespace {

using AcceptedWords = std::array<std::optional<std::string_view>, 4>;

// The count must be 1 to 4, as count - 1 picks the table; both callers check it first.
void placeSides(DeclarationList& declarations, const SideProperties& properties, std::size_t count,
                const AcceptedWords& accepted) {
  struct Placement {
    Side side;
    std::size_t word;
  };
  // Per word count: which word each side takes, in the order the sides are added.
  static constexpr Placement kOne[] = {{kTop, 0}, {kBottom, 0}, {kRight, 0}, {kLeft, 0}};
  static constexpr Placement kTwo[] = {{kTop, 0}, {kBottom, 0}, {kRight, 1}, {kLeft, 1}};
  // For 1px 2px 3px the top takes 1px, right and left take 2px, and the bottom, added last, 3px.
  static constexpr Placement kThree[] = {{kTop, 0}, {kRight, 1}, {kLeft, 1}, {kBottom, 2}};
  static constexpr Placement kFour[] = {{kTop, 0}, {kRight, 1}, {kBottom, 2}, {kLeft, 3}};
  static constexpr const Placement* kByCount[] = {kOne, kTwo, kThree, kFour};
  const Placement* placements = kByCount[count - 1];
  for (std::size_t i = 0; i < 4; ++i) {
    // A rejected word leaves out just the sides that take it; the others are still added.
    if (const std::optional<std::string_view> value = accepted[placements[i].word])
      addAccepted(declarations, properties[placements[i].side], *value);
  }
}

}  // namespace

void addSides(DeclarationList& declarations, const SideProperties& properties, const SideWords& words) {
  // untestable: no words: ExpandSides is handed a value that is not empty, so one word at least
  if (words.count == 0 || words.count > 4) return;
  // The four longhands of a group share one validation rule, so each word is validated once.
  AcceptedWords accepted;
  for (std::size_t word = 0; word < words.count; ++word)
    accepted[word] = acceptedValue(properties[kTop], words.first[word]);
  placeSides(declarations, properties, words.count, accepted);
}

void addAcceptedSides(DeclarationList& declarations, const SideProperties& properties, const SideWords& words) {
  if (words.count == 0 || words.count > 4) return;
  AcceptedWords accepted;
  std::copy_n(words.first.begin(), words.count, accepted.begin());
  placeSides(declarations, properties, words.count, accepted);
}

void ExpandSides(DeclarationList& declarations, std::string_view value, const SideProperties& properties) {
  SideWords words;
  for (const std::string_view word : TokenizeShorthand(value)) words.add(word);
  addSides(declarations, properties, words);
}

}  // namespace orv::css
