#include "lowering/compound_selectors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "lowering/component_cursor.h"

namespace orv::lowering {
namespace {

// A compound of more simple selectors than this is looked up by none of its subsets: there
// would be too many.
constexpr std::size_t kMaxSubsetSelectors = 8;
// Selectors in :is() in :not() ... read for their specificity no deeper than this.
constexpr std::size_t kMaxArgumentDepth = 16;

// untestable: the stage writes a selector's white space as single spaces
bool isWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

Specificity operator+(Specificity a, Specificity b) {
  return {a.ids + b.ids, a.classes + b.classes, a.types + b.types};
}

// Pseudo-classes whose specificity is that of their most specific argument, and the old
// pseudo-elements written with one colon.
constexpr std::array<std::string_view, 6> kArgumentPseudoClasses = {"is",      "not",         "has",
                                                                    "matches", "-webkit-any", "-moz-any"};
constexpr std::array<std::string_view, 4> kOneColonPseudoElements = {"before", "after", "first-line", "first-letter"};

bool isOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return equalsIgnoringCase(name, n); });
}

// Reads selector text from the start: complex selectors of compounds and combinators.
class SelectorReader {
 public:
  SelectorReader(std::string_view text, std::size_t depth) : text_(text), depth_(depth) { skipWhitespace(); }

  bool atEnd() const { return at_ == text_.size(); }
  bool comma() {
    // A complex selector read ends at the end or at a comma.
    if (atEnd()) return false;
    ++at_;
    skipWhitespace();
    return true;
  }

  // A complex selector up to a comma or the end: its compounds and the combinator after each
  // (' ', '>', '+' or '~'; none after the last).
  bool complex(std::vector<Compound>& compounds, std::string& combinators) {
    while (true) {
      Compound& current = compounds.emplace_back();
      if (!compound(current)) return false;
      const std::size_t before = at_;
      skipWhitespace();
      if (atEnd() || text_[at_] == ',') return true;
      const char c = text_[at_];
      if (c == '>' || c == '+' || c == '~') {
        combinators += c;
        ++at_;
        skipWhitespace();
      } else if (at_ != before) {
        combinators += ' ';
      } else {
        return false;
      }
    }
  }

  // One compound, the whole text.
  bool onlyCompound(Compound& out) { return compound(out) && atEnd(); }

  // The specificity of the most specific selector of a list, the whole text.
  std::optional<Specificity> mostSpecific() {
    Specificity most;
    do {
      std::vector<Compound> compounds;
      std::string combinators;
      if (!complex(compounds, combinators)) return std::nullopt;
      Specificity sum;
      for (const Compound& compound : compounds) sum = sum + compound.specificity;
      most = std::max(most, sum);
    } while (comma());
    return most;
  }

 private:
  bool compound(Compound& out) {
    while (!atEnd()) {
      const std::size_t start = at_;
      const std::optional<Specificity> specificity = simple();
      if (!specificity) return false;
      if (at_ == start) break;
      out.simple.push_back(text_.substr(start, at_ - start));
      out.specificity = out.specificity + *specificity;
    }
    if (out.simple.empty()) return false;
    std::sort(out.simple.begin(), out.simple.end());
    out.simple.erase(std::unique(out.simple.begin(), out.simple.end()), out.simple.end());
    return true;
  }

  // One simple selector, its specificity; nothing read where none starts here.
  std::optional<Specificity> simple() {
    const char c = text_[at_];
    if (c == '*') {
      ++at_;
      return Specificity{};
    }
    if (c == '#' || c == '.') {
      ++at_;
      if (!name()) return std::nullopt;
      return c == '#' ? Specificity{1, 0, 0} : Specificity{0, 1, 0};
    }
    if (c == '[') {
      // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
      if (!block()) return std::nullopt;
      return Specificity{0, 1, 0};
    }
    if (c == ':') return pseudo();
    if (c == '|') return std::nullopt;  // a namespace, or a column combinator
    if (isNameByte(c) || c == '\\') {
      // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
      if (!name()) return std::nullopt;
      return Specificity{0, 0, 1};
    }
    return Specificity{};  // the end of the compound
  }

  std::optional<Specificity> pseudo() {
    ++at_;
    const bool element = !atEnd() && text_[at_] == ':';
    if (element) ++at_;
    const std::size_t nameStart = at_;
    if (!name()) return std::nullopt;
    const std::string_view pseudoName = text_.substr(nameStart, at_ - nameStart);
    const bool function = !atEnd() && text_[at_] == '(';
    const std::size_t argumentsStart = at_ + 1;
    // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
    if (function && !block()) return std::nullopt;
    if (element || (!function && isOneOf(pseudoName, kOneColonPseudoElements))) return Specificity{0, 0, 1};
    if (function && equalsIgnoringCase(pseudoName, "where")) return Specificity{};
    if (function && isOneOf(pseudoName, kArgumentPseudoClasses)) {
      if (depth_ >= kMaxArgumentDepth) return std::nullopt;
      return SelectorReader(text_.substr(argumentsStart, at_ - 1 - argumentsStart), depth_ + 1).mostSpecific();
    }
    return Specificity{0, 1, 0};
  }

  // Name characters and escapes, at least one.
  bool name() {
    const std::size_t start = at_;
    while (!atEnd()) {
      if (text_[at_] == '\\') {
        // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
        if (!escape()) return false;
      } else if (isNameByte(text_[at_])) {
        ++at_;
      } else {
        break;
      }
    }
    return at_ != start;
  }

  // A backslash and what it escapes; false for one that escapes nothing.
  bool escape() {
    // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
    if (at_ + 1 == text_.size()) return false;
    at_ = afterEscape(text_, at_);
    return true;
  }

  // A bracket or parenthesis and what it holds, to the one that closes it, strings and escapes
  // passed over.
  bool block() {
    std::string closers;
    // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
    while (!atEnd()) {
      const std::optional<char> c = next();
      // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
      if (!c) return false;
      if (*c == '(') {
        closers += ')';
      } else if (*c == '[') {
        closers += ']';
      } else if (*c == ')' || *c == ']') {
        // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
        if (closers.empty() || closers.back() != *c) return false;
        closers.pop_back();
        if (closers.empty()) return true;
      } else if (*c == '"' || *c == '\'') {
        // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
        if (!string(*c)) return false;
      }
    }
    return false;
  }

  bool string(char quote) {
    // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
    while (!atEnd()) {
      const std::optional<char> c = next();
      // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
      if (!c) return false;
      if (*c == quote) return true;
    }
    return false;
  }

  // The next character, passed; a blank for an escape passed over, absent for one that
  // escapes nothing.
  std::optional<char> next() {
    const char c = text_[at_];
    if (c != '\\') {
      ++at_;
      return c;
    }
    // untestable: the stage's selectors close their blocks and strings, end in no lone backslash
    if (!escape()) return std::nullopt;
    return ' ';
  }

  void skipWhitespace() {
    while (!atEnd() && isWhitespace(text_[at_])) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t depth_;
};

// The simple selectors of a set as one text: one alone as it is written, more each behind its
// length (seven bits a byte, the high bit set on all but the last) after a byte that begins no
// simple selector, so no two sets share a text.
constexpr char kSetMark = '\x01';

void appendKey(std::string& key, std::string_view simple) {
  std::size_t size = simple.size();
  for (; size >= 0x80; size >>= 7) key += static_cast<char>(0x80 | (size & 0x7F));
  key += static_cast<char>(size);
  key += simple;
}

std::string keyOf(std::span<const std::string_view> simple) {
  if (simple.size() == 1) return std::string(simple.front());
  std::string key(1, kSetMark);
  for (const std::string_view s : simple) appendKey(key, s);
  return key;
}

}  // namespace

// By hash first, so that most comparisons compare two numbers.
bool SameElementIndex::inKeyOrder(const Keyed& a, const Keyed& b) {
  return a.hash != b.hash ? a.hash < b.hash : a.key < b.key;
}

bool spend(std::size_t& budget, std::size_t cost) {
  if (cost > budget) {
    budget = 0;
    return false;
  }
  budget -= cost;
  return true;
}

std::optional<std::vector<Compound>> subjectAndAncestors(std::string_view selector) {
  SelectorReader reader(selector, 0);
  std::vector<Compound> compounds;
  std::string combinators;
  // untestable: each selector of a rule comes alone, its list split at the commas
  if (!reader.complex(compounds, combinators) || !reader.atEnd()) return std::nullopt;
  std::vector<Compound> out;
  out.push_back(std::move(compounds.back()));
  for (std::size_t i = combinators.size(); i-- > 0;)
    if (combinators[i] == ' ' || combinators[i] == '>') out.push_back(std::move(compounds[i]));
  return out;
}

void SameElementIndex::indexPending() {
  index_.reserve(index_.size() + pending_.size());
  Compound compound;  // its vector reused from one selector to the next
  for (const Pending& pending : pending_) {
    compound.simple.clear();
    compound.specificity = {};
    if (!SelectorReader(pending.selector, 0).onlyCompound(compound) || compound.simple.size() > kMaxSubsetSelectors)
      continue;
    const std::string_view key =
        compound.simple.size() == 1 ? compound.simple.front() : setKeys_.emplace_back(keyOf(compound.simple));
    index_.push_back({std::hash<std::string_view>{}(key), key, {pending.id, compound.specificity}});
  }
  pending_.clear();
  std::sort(index_.begin(), index_.end(), inKeyOrder);
  matching_.clear();
}

const std::vector<SameElementIndex::Entry>* SameElementIndex::matching(const Compound& compound, std::size_t& budget) {
  if (!pending_.empty()) indexPending();
  const std::size_t count = compound.simple.size();
  if (count > kMaxSubsetSelectors) return nullptr;
  std::string key = keyOf(compound.simple);
  if (!spend(budget, key.size())) return nullptr;
  if (const auto found = matching_.find(key); found != matching_.end()) return &found->second;
  std::vector<Entry> entries;
  std::string subset;
  for (std::size_t mask = 1; mask < (std::size_t{1} << count); ++mask) {
    std::string_view looked;
    if ((mask & (mask - 1)) == 0) {
      looked = compound.simple[static_cast<std::size_t>(std::countr_zero(mask))];
    } else {
      subset.assign(1, kSetMark);
      for (std::size_t i = 0; i < count; ++i)
        if ((mask & (std::size_t{1} << i)) != 0) appendKey(subset, compound.simple[i]);
      looked = subset;
    }
    if (!spend(budget, looked.size())) return nullptr;
    const Keyed wanted{std::hash<std::string_view>{}(looked), looked, {}};
    for (auto at = std::lower_bound(index_.begin(), index_.end(), wanted, inKeyOrder);
         at != index_.end() && at->hash == wanted.hash && at->key == looked;  // untestable: a hash collision
         ++at) {
      if (!spend(budget, sizeof(Entry))) return nullptr;
      entries.push_back(at->entry);
    }
  }
  return &matching_.emplace(std::move(key), std::move(entries)).first->second;
}

}  // namespace orv::lowering
