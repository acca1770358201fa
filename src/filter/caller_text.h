#pragma once
// The CSS text a caller hands the filter, checked and told apart by its form before anything
// reads it: 8-bit text in the ANSI code page, 8-bit text behind the UTF-8 mark, or UTF-16 text
// behind its mark in either byte order.
#include <string_view>

namespace orv {

enum class TextForm { Ansi, MarkedUtf8, Utf16, SwappedUtf16 };

struct CallerText {
  TextForm form = TextForm::Ansi;
  // The 8-bit forms: the text up to its zero byte, without the mark. The UTF-16 forms: empty,
  // the text being the caller's units behind the mark.
  std::string_view eightBit;
};

// Raises Failed when outputBlock cannot be read and written for a handle, BadInput for a null,
// unreadable or empty text (an 8-bit one of the mark alone among them).
CallerText checkCallerText(const void* cssText, void** outputBlock);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr char16_t swappedUnit(char16_t unit) { return static_cast<char16_t>((unit >> 8) | (unit << 8)); }

}  // namespace orv
