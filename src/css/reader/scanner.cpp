#include "css/reader/scanner.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "css/reader/char_class.h"

namespace orv::css {
namespace {

using reader::IsControl;

// Whether a comment or an HTML comment marker may start at `at`: the bytes that follow the
// first one are checked, so that the frequent "-" and "/" of ordinary text stay in the fast run.
bool MayStartComment(std::string_view input, std::size_t at) {
  const auto next = [&](std::size_t ahead) { return at + ahead < input.size() ? input[at + ahead] : '\0'; };
  switch (input[at]) {
    case '/':
      return next(1) == '*';
    case '<':
      return next(1) == '!';
    case '-':
      return next(1) == '-' && next(2) == '>';
    default:
      return false;
  }
}

// Characters that a loop keeps one after another, provided no comment starts at them: all but
// the control characters and the loop's stops ("{", ";", "@" and "}" in front of a block,
// "}" inside one).
template <char... Stops>
constexpr bool IsPlain(char c) {
  return !IsControl(c) && ((c != Stops) && ...);
}

enum RunClass : std::uint8_t { kStop, kKeep, kKeepUnlessComment };

template <char... Stops>
constexpr std::array<RunClass, 256> kRunClass = [] {
  std::array<RunClass, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    table[byte] = !IsPlain<Stops...>(c) ? kStop : (c == '/' || c == '<' || c == '-') ? kKeepUnlessComment : kKeep;
  }
  return table;
}();

// Moves over whole 16-byte windows in which no run can end: no control character, none of
// Stops, and no "/*", "<!" or "-->" starting. Returns the position of the first byte where a
// run may end, or where fewer than 18 bytes are left (the test of a window reads two beyond
// it); the byte-by-byte loop then decides exactly as without this step.
template <char... Stops>
std::size_t SkipPlainWindows(std::string_view input, std::size_t at) {
#if defined(__SSE2__)
  const auto load = [&](std::size_t offset) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(input.data() + offset));
  };
  const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  while (input.size() - at >= 18) {
    const __m128i bytes = load(at);
    const __m128i next = load(at + 1);
    const __m128i afterNext = load(at + 2);
    const __m128i belowSpace = _mm_set1_epi8(31);
    __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(bytes, belowSpace), belowSpace), is(bytes, 127));
    ((ends = _mm_or_si128(ends, is(bytes, Stops))), ...);
    ends = _mm_or_si128(ends, _mm_and_si128(is(bytes, '/'), is(next, '*')));
    ends = _mm_or_si128(ends, _mm_and_si128(is(bytes, '<'), is(next, '!')));
    ends = _mm_or_si128(ends, _mm_and_si128(_mm_and_si128(is(bytes, '-'), is(next, '-')), is(afterNext, '>')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
    if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
    at += 16;
  }
#endif
  return at;
}

}  // namespace

bool Scanner::LoadInput(const char* text) {
  input_ = text != nullptr ? std::string_view(text) : std::string_view();
  pos_ = 0;
  return !input_.empty();
}

void Scanner::SkipComments() {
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

template <char... Stops>
void Scanner::appendPlainRun() {
  const std::size_t start = pos_;
  pos_ = SkipPlainWindows<Stops...>(input_, pos_);
  while (pos_ < input_.size()) {
    const RunClass run = kRunClass<Stops...>[static_cast<unsigned char>(input_[pos_])];
    if (run == kStop || (run == kKeepUnlessComment && MayStartComment(input_, pos_))) break;
    ++pos_;
  }
  token_.append(input_.data() + start, pos_ - start);
}

void Scanner::ScanNext() {
  token_.clear();
  while (!AtEnd() && IsAsciiSpace(input_[pos_])) ++pos_;
  while (!AtEnd()) {
    SkipComments();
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
  while (!AtEnd() && input_[pos_] != '{' && input_[pos_] != ';') {
    appendPlainRun<'{', ';', '@', '}'>();
    SkipComments();
    if (AtEnd() || input_[pos_] == '{' || input_[pos_] == ';') break;
    const char c = input_[pos_];
    ++pos_;
    if (c == '}') {
      // The "}" of a block that held a "{" (an at-rule's, or a nested one) closes nothing here:
      // no selector begins with it, so it goes with the text before it and that text's "@".
      token_.clear();
      state_ = ReaderState::ScanSelector;
      continue;
    }
    if (c == '@') state_ = ReaderState::AtRule;
    if (!IsControl(c)) token_ += c;
  }
  if (AtEnd()) return false;
  if (input_[pos_] == ';') {
    ++pos_;
    if (state_ != ReaderState::AtRule) return false;  // the text before a stray ";" is dropped
    // An at-rule without block has ended; a "}" right after it is swallowed.
    state_ = ReaderState::ScanSelector;
    if (!AtEnd() && input_[pos_] == '}') ++pos_;
    return true;
  }
  state_ = token_.find('@') != std::string::npos ? ReaderState::AtRule : ReaderState::SelectorReady;
  ++pos_;
  return true;
}

void Scanner::scanBlock() {
  token_.clear();
  while (!AtEnd() && input_[pos_] != '}') {
    appendPlainRun<'}'>();
    if (AtEnd() || input_[pos_] == '}') break;
    SkipComments();
    if (AtEnd()) break;
    // The character after a comment is kept even when it is the closing "}".
    const char c = input_[pos_];
    if (!IsControl(c)) token_ += c;
    if (c != '}') ++pos_;
  }
  state_ = ReaderState::BlockReady;
  if (!AtEnd()) ++pos_;
}

}  // namespace orv::css
