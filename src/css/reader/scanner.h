#pragma once
// Cuts CSS text into the texts in front of blocks (selector groups, at-rule preludes) and the
// texts inside blocks. Comments are removed from both, tabs and line breaks read as blanks and
// the other control characters are dropped. A rule's block ends at its first "}"; an at-rule's
// block is passed over whole, nested blocks and all, and gives an empty token.
// One Scanner belongs to one parse, so parses on different threads do not meet.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "css/reader/char_class.h"

namespace orv::css {

enum class ReaderState : std::uint8_t {
  ScanSelector = 1,   // looking for the text in front of a block
  SelectorReady = 2,  // the token holds a selector group; its "{" is consumed
  BlockReady = 4,     // the token holds a block's text; its "}" is consumed
  AtRule = 6,         // reading an at-rule, or inside an at-rule's block
};

class Scanner {
 public:
  // The text (what lies before its terminating zero) must outlive the scan; it is read in
  // place. False for an empty text. The token and the state are left as they are.
  bool LoadInput(std::string_view text);
  bool AtEnd() const { return pos_ >= input_.size(); }
  // The read position in the text.
  std::size_t position() const { return pos_; }
  // Moves past comments and the HTML comment markers that start at the read position.
  void SkipComments();
  // Collects the next piece into the token; may change the state.
  void ScanNext();

  ReaderState state() const { return state_; }
  void setState(ReaderState state) { state_ = state; }
  // Valid until the next ScanNext.
  std::string_view token() const { return {token_.get(), tokenSize_}; }

 private:
  // Returns true when a piece has been finished.
  bool scanInFrontOfBlock();
  void scanBlock();
  void skipAtRuleBlock();
  // Appends the characters from the read position up to the first one that needs a decision
  // of its own: a control character, one of Stops, or a "/", "<" or "-" that may start a
  // comment or a comment marker. Whole windows are copied as they are met, so each byte is
  // looked at once.
  template <char... Stops>
  void appendPlainRun();
  void appendToken(char c) {
    if (tokenSize_ == tokenCapacity_) growToken(1);
    token_[tokenSize_++] = c;
  }
  // A character as the token takes it: a tab or line break as a blank, another control
  // character not at all.
  void appendScanned(char c) {
    if (reader::readsAsBlank(c)) {
      appendToken(' ');
    } else if (!reader::isControl(c)) {
      appendToken(c);
    }
  }
  void growToken(std::size_t room);

  std::string_view input_;
  std::size_t pos_ = 0;
  std::unique_ptr<char[]> token_;
  std::size_t tokenSize_ = 0;
  std::size_t tokenCapacity_ = 0;
  ReaderState state_ = ReaderState::ScanSelector;
};

}  // namespace orv::css
