#pragma once
// Cuts CSS text into the texts in front of blocks (selector groups, at-rule preludes) and the
// texts inside blocks. Comments and control characters are removed from both; blocks do not nest.
// One Scanner belongs to one parse, so parses on different threads do not meet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::css {

enum class ReaderState : std::uint8_t {
  ScanSelector = 1,   // looking for the text in front of a block
  SelectorReady = 2,  // the token holds a selector group; its "{" is consumed
  BlockReady = 4,     // the token holds a block's text; its "}" is consumed
  AtRule = 6,         // reading an at-rule, or inside an at-rule's block
};

class Scanner {
 public:
  // The text must outlive the scan; it is read in place. False for a null or empty text.
  // The token and the state are left as they are.
  bool LoadInput(const char* text);
  bool AtEnd() const { return pos_ >= input_.size(); }
  // Moves past comments and the HTML comment markers that start at the read position.
  void SkipComments();
  // Collects the next piece into the token; may change the state.
  void ScanNext();

  ReaderState state() const { return state_; }
  void setState(ReaderState state) { state_ = state; }
  const std::string& token() const { return token_; }

 private:
  bool startsWith(std::string_view text) const { return input_.substr(pos_).starts_with(text); }
  std::size_t remaining() const { return input_.size() - pos_; }
  // Returns true when a piece has been finished.
  bool scanInFrontOfBlock();
  void scanBlock();
  // Appends the characters from the read position up to the first control character, the
  // first of Stops, or the first comment or comment marker that may start.
  template <char... Stops>
  void appendPlainRun();

  std::string_view input_;
  std::size_t pos_ = 0;
  std::string token_;
  ReaderState state_ = ReaderState::ScanSelector;
};

}  // namespace orv::css
