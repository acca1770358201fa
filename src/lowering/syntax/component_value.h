#pragma once
// Component values, the tree the parser builds from tokens: a preserved token, a function with
// its arguments, or a simple block ({}, [] or ()) with its contents. A tree is a flat array in
// document order: a node's descendants follow it, `size` counts the node and all of them, so
// the first child of node p is p + 1 and its next sibling p + p->size. No node points anywhere,
// and a vector of them can grow and be reused without fixing anything up.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "lowering/syntax/token.h"

namespace orv::lowering {

// The most bytes of a text the parser reads, so that every offset and count fits 32 bits.
inline constexpr std::size_t kMostParsedBytes = std::numeric_limits<std::uint32_t>::max();

enum class ComponentKind : std::uint8_t {
  Preserved,  // any token but a Function or an opening bracket
  Function,   // token is the Function token: token.value is the name
  Block,      // token is the opening LeftBrace, LeftBracket or LeftParen
};

// 80 bytes, a multiple of 16: a sheet holds one every four bytes of its text, and they are most
// of the stage's memory. Sizes and lengths fit 32 bits, as the parser reads at most
// kMostParsedBytes of a text.
struct ComponentValue {
  ComponentKind kind = ComponentKind::Preserved;
  // A Function or Block that the text ended before its closing token.
  bool unclosed = false;
  // This node and its descendants.
  std::uint32_t size = 1;
  Token token;
  // The length of source(), which starts where the token does.
  std::uint32_t sourceSize = 0;

  // The text the whole value covers: for a Function or Block from its opening to its closing
  // token, comments inside included.
  std::string_view source() const { return {token.source.data(), sourceSize}; }
};

// A run of sibling component values, iterated sibling by sibling.
class ComponentRange {
 public:
  class Iterator {
   public:
    explicit Iterator(const ComponentValue* at) : at_(at) {}
    const ComponentValue& operator*() const { return *at_; }
    const ComponentValue* operator->() const { return at_; }
    Iterator& operator++() {
      at_ += at_->size;
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    const ComponentValue* get() const { return at_; }

   private:
    const ComponentValue* at_;
  };

  ComponentRange() = default;
  // From begin to end, where end is begin advanced by whole siblings.
  ComponentRange(const ComponentValue* begin, const ComponentValue* end) : begin_(begin), end_(end) {}
  explicit ComponentRange(std::span<const ComponentValue> values)
      : begin_(values.data()), end_(values.data() + values.size()) {}

  Iterator begin() const { return Iterator(begin_); }
  Iterator end() const { return Iterator(end_); }
  bool empty() const { return begin_ == end_; }
  const ComponentValue* first() const { return begin_; }
  const ComponentValue* last() const { return end_; }  // one past the last node

  // The text from the first value's start to the last one's end; empty for an empty range.
  std::string_view source() const;

 private:
  const ComponentValue* begin_ = nullptr;
  const ComponentValue* end_ = nullptr;
};

// The arguments of a Function or the contents of a Block.
inline ComponentRange childrenOf(const ComponentValue& value) {
  return ComponentRange(&value + 1, &value + value.size);
}

// The range without Whitespace values at its start and end.
ComponentRange trimWhitespace(ComponentRange range);

}  // namespace orv::lowering
