#pragma once
// Selector texts read as compound selectors, for the question which rules certainly match an
// element a selector matches, or one of its ancestors: a rule of one compound whose simple
// selectors are all in the element's compound (".btn" for ".btn:hover" or ".a + .btn.x").
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lowering/text_hash.h"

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

// Takes cost from budget where it reaches; else empties it.
bool spend(std::size_t& budget, std::size_t cost);

// The selector's subject compound, then each compound standing for an ancestor of it (those
// before a descendant or child combinator), nearest first; compounds of siblings are left
// out. Absent where the text is not a selector read so (a namespace, a column combinator, a
// bracket never closed).
std::optional<std::vector<Compound>> subjectAndAncestors(std::string_view selector);

// The selectors of one compound each, found by the compounds holding all of its simple
// selectors.
class SameElementIndex {
 public:
  // A selector and the number the caller knows it by. The text is kept as a view: it must
  // outlive the index. It is read at the first lookup, so a sheet that never looks up pays for
  // no reading.
  void add(std::string_view selector, std::size_t id) { pending_.push_back({selector, id}); }
  bool empty() const { return pending_.empty() && index_.empty(); }

  struct Entry {
    std::size_t id;
    Specificity specificity;
  };
  // The selectors added whose simple selectors are all among the compound's. Each lookup
  // costs the text it looks for and the entries it finds, taken from budget; absent where the
  // budget does not reach, or the compound holds more simple selectors than are looked up as
  // subsets.
  const std::vector<Entry>* matching(const Compound& compound, std::size_t& budget);

 private:
  void indexPending();

  struct Pending {
    std::string_view selector;
    std::size_t id;
  };
  std::vector<Pending> pending_;
  // The selectors read, sorted by the key of their simple selectors: one alone is its own key, a
  // view of the selector; the keys of more are kept in setKeys_.
  struct Keyed {
    std::size_t hash;
    std::string_view key;
    Entry entry;
  };
  static bool inKeyOrder(const Keyed& a, const Keyed& b);
  std::vector<Keyed> index_;
  std::deque<std::string> setKeys_;
  std::unordered_map<std::string, std::vector<Entry>, TextHash> matching_;  // by the key of a compound looked up
};

}  // namespace orv::lowering
