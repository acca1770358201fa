#include "css/reader/scanner.h"

#include <cstring>

#include "css/reader/char_class.h"

namespace orv::css {
namespace {

using reader::IsControl;

// Only these bytes can begin a comment or an HTML comment marker.
constexpr bool MayStartComment(char c) { return c == '/' || c == '<' || c == '-'; }

// Characters that the loops in front of and inside a block simply keep, one after another.
bool IsPlainInFrontOfBlock(char c) { return !MayStartComment(c) && !IsControl(c) && c != '{' && c != ';' && c != '@'; }
bool IsPlainInBlock(char c) { return !MayStartComment(c) && !IsControl(c) && c != '}'; }

}  // namespace

bool Scanner::loadInput(const char* text) {
  input_ = text != nullptr ? std::string_view(text) : std::string_view();
  pos_ = 0;
  return !input_.empty();
}

void Scanner::skipComments() {
  while (remaining() >= 2 && startsWith("/*")) {
    // From the star of "/*": that star may also close the comment, so "/*/" is complete.
    ++pos_;
    for (;;) {
      const void* star = std::memchr(input_.data() + pos_, '*', remaining());
      if (star == nullptr) {
        pos_ = input_.size();
        break;
      }
      pos_ = static_cast<std::size_t>(static_cast<const char*>(star) - input_.data());
      if (remaining() >= 2 && input_[pos_ + 1] == '/') {
        pos_ += 2;
        break;
      }
      ++pos_;
    }
  }
  // The markers count only with more than four characters left, so a final "-->" stays.
  if (remaining() > 4) {
    if (startsWith("<!--")) pos_ += 4;
    if (startsWith("-->")) pos_ += 3;
  }
}

template <bool (*IsPlain)(char)>
void Scanner::appendPlainRun() {
  const std::size_t start = pos_;
  while (pos_ < input_.size() && IsPlain(input_[pos_])) ++pos_;
  token_.append(input_.data() + start, pos_ - start);
}

void Scanner::scanNext() {
  token_.clear();
  while (!atEnd() && IsAsciiSpace(input_[pos_])) ++pos_;
  while (!atEnd()) {
    skipComments();
    switch (state_) {
      case ReaderState::ScanSelector:
        if (scanInFrontOfBlock()) return;
        break;
      case ReaderState::SelectorReady:
      case ReaderState::AtRule:
        scanBlock();
        return;
      default:
        return;
    }
  }
}

bool Scanner::scanInFrontOfBlock() {
  token_.clear();
  while (!atEnd() && input_[pos_] != '{' && input_[pos_] != ';') {
    appendPlainRun<IsPlainInFrontOfBlock>();
    skipComments();
    if (atEnd() || input_[pos_] == '{' || input_[pos_] == ';') break;
    const char c = input_[pos_];
    if (c == '@') state_ = ReaderState::AtRule;
    if (!IsControl(c)) token_ += c;
    ++pos_;
  }
  if (atEnd()) return false;
  if (input_[pos_] == ';') {
    ++pos_;
    if (state_ != ReaderState::AtRule) return false;  // the text before a stray ";" is dropped
    // An at-rule without block has ended; a "}" right after it is swallowed.
    state_ = ReaderState::ScanSelector;
    if (!atEnd() && input_[pos_] == '}') ++pos_;
    return true;
  }
  state_ = token_.find('@') != std::string::npos ? ReaderState::AtRule : ReaderState::SelectorReady;
  ++pos_;
  return true;
}

void Scanner::scanBlock() {
  token_.clear();
  while (!atEnd() && input_[pos_] != '}') {
    appendPlainRun<IsPlainInBlock>();
    if (atEnd() || input_[pos_] == '}') break;
    skipComments();
    if (atEnd()) break;
    // The character after a comment is kept even when it is the closing "}".
    const char c = input_[pos_];
    if (!IsControl(c)) token_ += c;
    if (c != '}') ++pos_;
  }
  state_ = ReaderState::BlockReady;
  if (!atEnd()) ++pos_;
}

}  // namespace orv::css
