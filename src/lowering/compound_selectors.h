#pragma once
// Selector texts read as compound selectors, for the question which rules certainly match an
// element a selector matches, or one of its ancestors: a rule of one compound whose simple
// selectors are all in the element's compound (".btn" for ".btn:hover" or ".a + .btn.x").
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orv::lowering {

struct Specificity {
  std::uint32_t ids = 0;
  std::uint32_t classes = 0;  // classes, attributes and pseudo-classes
  std::uint32_t types = 0;    // types and pseudo-elements
  auto operator<=>(const Specificity&) const = default;
};

// One compound selector: its simple selectors, sorted and each once.
struct Compound {
  std::vector<std::string_view> simple;
  Specificity specificity;
};

// The selector's subject compound, then each compound standing for an ancestor of it (those
// before a descendant or child combinator), nearest first; compounds of siblings are left
// out. Absent where the text is not a selector read so (a namespace, a column combinator, a
// bracket never closed).
std::optional<std::vector<Compound>> subjectAndAncestors(std::string_view selector);

// The selectors of one compound each, found by the compounds holding all of its simple
// selectors.
class SameElementIndex {
 public:
  // The text is kept as a view: it must outlive the index.
  void add(std::string_view selector);
  bool empty() const { return bySimple_.empty(); }

  struct Entry {
    std::string_view selector;
    Specificity specificity;
  };
  // The selectors added whose simple selectors are all among the compound's. Each lookup
  // costs what it hashes, taken from budget; absent where the budget does not reach, or the
  // compound holds more simple selectors than are looked up as subsets.
  const std::vector<Entry>* matching(const Compound& compound, std::size_t& budget);

 private:
  std::unordered_map<std::string, std::vector<Entry>> bySimple_;  // by the key of the simple selectors
  std::unordered_map<std::string, std::vector<Entry>> matching_;  // by the key of a compound looked up
};

}  // namespace orv::lowering
