#include "css/reader/scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "css/reader/char_class.h"

namespace orv::css {
namespace {

using reader::isControl;
using reader::isLineBreak;

// Room for the first pieces, so that most sheets grow the token once or never.
constexpr std::size_t kFirstTokenCapacity = 1024;

using reader::ByteClass;
using reader::ByteRange;

// Characters at which a comment or an HTML comment marker may start.
using CommentStarts = ByteClass<ByteRange<'/'>, ByteRange<'<'>, ByteRange<'-'>>;
constexpr bool mayStartComment(char c) { return CommentStarts::contains(c); }

// The bytes at which a run ends by themselves: the control characters and the run's stops.
template <char... Stops>
using RunStops = reader::ControlBytes::With<platform::CharByte<Stops>...>;

// Characters that a run takes without a look at them one by one: all but its stops and those
// that may start a comment.
template <char... Stops>
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    table[byte] = !RunStops<Stops...>::kTable[byte] && !CommentStarts::kTable[byte];
  return table;
}();

// The bytes that matter to the nesting of blocks, besides the start of a comment.
using BlockSyntax = ByteClass<ByteRange<'{'>, ByteRange<'}'>, ByteRange<'"'>, ByteRange<'\''>>;

#if ORV_SIXTEEN_BYTE_LOOPS
constexpr std::size_t kWindow = 16;
// A window is tested with the two bytes after it, which must exist.
constexpr std::size_t kWindowReach = kWindow + 2;

// One bit for each byte of the window at `at` where a run ends: a control character, one of
// Stops, or the start of "/*", "<!" or "-->" (a "<!" that is not "<!--" is decided later).
template <char... Stops>
unsigned runEnds(const char* at, __m128i bytes) {
  const auto load = [](const char* from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); };
  const auto is = [](__m128i window, char c) { return _mm_cmpeq_epi8(window, _mm_set1_epi8(c)); };
  const __m128i next = load(at + 1);
  __m128i ends = RunStops<Stops...>::membersOf(bytes);
  ends = _mm_or_si128(ends, _mm_and_si128(is(bytes, '/'), is(next, '*')));
  ends = _mm_or_si128(ends, _mm_and_si128(is(bytes, '<'), is(next, '!')));
  const __m128i dashes = _mm_and_si128(is(bytes, '-'), is(next, '-'));
  ends = _mm_or_si128(ends, _mm_and_si128(dashes, is(load(at + 2), '>')));
  return static_cast<unsigned>(_mm_movemask_epi8(ends));
}
#endif

// Where a comment whose text starts at `at` ends: just after the first "*/" from there, or
// at the end of the input for a comment never closed. Comments of many lines, each beginning
// with a star, are passed in one search for the pair.
std::size_t commentEnd(std::string_view input, std::size_t at) {
  const char* const data = input.data();
  const std::size_t size = input.size();
#if ORV_SIXTEEN_BYTE_LOOPS
  const __m128i stars = _mm_set1_epi8('*');
  const __m128i slashes = _mm_set1_epi8('/');
  while (size - at > kWindow) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
    const auto closes = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(bytes, stars), _mm_cmpeq_epi8(next, slashes))));
    if (closes != 0) return at + static_cast<std::size_t>(std::countr_zero(closes)) + 2;
    at += kWindow;
  }
#endif
  for (; size - at >= 2; ++at)
    if (data[at] == '*' && data[at + 1] == '/') return at + 2;
  return size;
}

// Where a quoted string that opens at `at` ends: after its closing quote, at the line break
// that cuts it short, or at the end of the input. A backslash takes the next character with it.
std::size_t stringEnd(std::string_view input, std::size_t at) {
  const char quote = input[at];
  for (++at; at < input.size(); ++at) {
    const char c = input[at];
    if (c == quote) return at + 1;
    if (isLineBreak(c)) return at;
    if (c == '\\' && ++at == input.size()) break;
  }
  return input.size();
}

// The first place from `at` on that matters to the nesting of blocks: a brace, a quote or the
// start of a comment; the end of the input when there is none.
std::size_t nextBlockSyntax(std::string_view input, std::size_t at) {
  const char* const data = input.data();
  const std::size_t size = input.size();
#if ORV_SIXTEEN_BYTE_LOOPS
  const auto is = [](__m128i window, char c) { return _mm_cmpeq_epi8(window, _mm_set1_epi8(c)); };
  while (size - at > kWindow) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
    const __m128i found = _mm_or_si128(BlockSyntax::membersOf(bytes), _mm_and_si128(is(bytes, '/'), is(next, '*')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
    at += kWindow;
  }
#endif
  for (; at < size; ++at) {
    if (BlockSyntax::contains(data[at]) || (data[at] == '/' && size - at >= 2 && data[at + 1] == '*')) return at;
  }
  return size;
}

// Where the block whose "{" lies just before `at` ends: after the "}" that balances it, each
// "{" inside opening a block of its own, braces in comments and quoted strings not counted;
// the end of the input for a block never closed.
std::size_t blockEnd(std::string_view input, std::size_t at) {
  std::size_t depth = 1;
  for (;;) {
    at = nextBlockSyntax(input, at);
    if (at == input.size()) return at;
    switch (input[at]) {
      case '{':
        ++depth;
        ++at;
        break;
      case '}':
        ++at;
        if (--depth == 0) return at;
        break;
      case '/':
        // From the star of "/*", which may also close the comment.
        at = commentEnd(input, at + 1);
        break;
      default:
        at = stringEnd(input, at);
        break;
    }
  }
}

}  // namespace

bool Scanner::LoadInput(std::string_view text) {
  input_ = text;
  pos_ = 0;
  return !input_.empty();
}

void Scanner::SkipComments() {
  const char* const data = input_.data();
  const std::size_t size = input_.size();
  while (size - pos_ >= 2 && data[pos_] == '/' && data[pos_ + 1] == '*') {
    // From the star of "/*": that star may also close the comment, so "/*/" is complete.
    pos_ = commentEnd(input_, pos_ + 1);
  }
  // The markers count only with more than four characters left, so a final "-->" stays.
  if (size - pos_ > 4) {
    if (std::memcmp(data + pos_, "<!--", 4) == 0) pos_ += 4;
    if (size - pos_ >= 3 && std::memcmp(data + pos_, "-->", 3) == 0) pos_ += 3;
  }
}

void Scanner::growToken(std::size_t room) {
  const std::size_t capacity = std::max({2 * tokenCapacity_, tokenSize_ + room, kFirstTokenCapacity});
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (tokenSize_ != 0) std::memcpy(grown.get(), token_.get(), tokenSize_);
  token_ = std::move(grown);
  tokenCapacity_ = capacity;
}

template <char... Stops>
void Scanner::appendPlainRun() {
  const char* const data = input_.data();
  const std::size_t size = input_.size();
  std::size_t at = pos_;
#if ORV_SIXTEEN_BYTE_LOOPS
  // Every window is stored whole and the token advanced by the bytes of it that belong to the
  // run, so the bytes are copied by the same pass that finds where the run ends.
  while (size - at >= kWindowReach) {
    if (tokenCapacity_ - tokenSize_ < kWindow) growToken(kWindow);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(token_.get() + tokenSize_), bytes);
    const unsigned ends = runEnds<Stops...>(data + at, bytes);
    if (ends != 0) {
      const auto plain = static_cast<std::size_t>(std::countr_zero(ends));
      tokenSize_ += plain;
      pos_ = at + plain;
      return;
    }
    tokenSize_ += kWindow;
    at += kWindow;
  }
#endif
  // Near the end of the text, byte by byte; every "/", "<" and "-" is left to the caller.
  while (at < size && kPlain<Stops...>[static_cast<unsigned char>(data[at])]) appendToken(data[at++]);
  pos_ = at;
}

void Scanner::ScanNext() {
  tokenSize_ = 0;
  while (!AtEnd() && isAsciiSpace(input_[pos_])) ++pos_;
  while (!AtEnd()) {
    if (mayStartComment(input_[pos_])) SkipComments();
    switch (state_) {
      case ReaderState::ScanSelector:
        if (scanInFrontOfBlock()) return;
        break;
      case ReaderState::SelectorReady:
        scanBlock();
        return;
      case ReaderState::AtRule:
        skipAtRuleBlock();
        return;
      // untestable: BlockReady, and every caller sets ScanSelector again once it has read the block
      default:
        return;
    }
  }
}

bool Scanner::scanInFrontOfBlock() {
  tokenSize_ = 0;
  for (;;) {
    appendPlainRun<'{', ';', '@', '}'>();
    if (AtEnd()) return false;
    char c = input_[pos_];
    if (c == '{' || c == ';') break;
    if (mayStartComment(c)) {
      SkipComments();
      if (AtEnd()) return false;
      // The character after a comment is taken as it is, without a second look for one.
      c = input_[pos_];
      if (c == '{' || c == ';') break;
    }
    ++pos_;
    if (c == '}') {
      // The "}" of a block that held a "{" (an at-rule's, or a nested one) closes nothing here:
      // no selector begins with it, so it goes with the text before it and that text's "@".
      tokenSize_ = 0;
      state_ = ReaderState::ScanSelector;
      continue;
    }
    if (c == '@') state_ = ReaderState::AtRule;
    appendScanned(c);
  }
  if (input_[pos_] == ';') {
    ++pos_;
    if (state_ != ReaderState::AtRule) return false;  // the text before a stray ";" is dropped
    // An at-rule without block has ended; a "}" right after it is swallowed.
    state_ = ReaderState::ScanSelector;
    if (!AtEnd() && input_[pos_] == '}') ++pos_;
    return true;
  }
  // Every "@" of the token set the state to AtRule, and only a "}", which empties the token,
  // sets it back: so the state tells whether the token holds an "@".
  if (state_ != ReaderState::AtRule) state_ = ReaderState::SelectorReady;
  ++pos_;
  return true;
}

void Scanner::scanBlock() {
  tokenSize_ = 0;
  for (;;) {
    appendPlainRun<'}'>();
    if (AtEnd()) break;
    const char c = input_[pos_];
    if (c == '}') break;
    if (isControl(c)) {
      appendScanned(c);
      ++pos_;
      continue;
    }
    SkipComments();
    if (AtEnd()) break;
    // The character after a comment is kept even when it is the closing "}".
    const char next = input_[pos_];
    appendScanned(next);
    if (next != '}') ++pos_;
  }
  state_ = ReaderState::BlockReady;
  if (!AtEnd()) ++pos_;
}

void Scanner::skipAtRuleBlock() {
  tokenSize_ = 0;
  pos_ = blockEnd(input_, pos_);
  state_ = ReaderState::BlockReady;
}

}  // namespace orv::css
