/*
 * Turns a style sheet's bytes into text the filter can read. filterText settles the encoding
 * first, through detectEncoding for auto, has requireStyleSheet look at 8-bit input, and then
 * passes the bytes on, puts a UTF-16 mark in front or converts from UTF-8. Detection by content
 * and conversion share the decoder utf8At, so unmarked bytes that auto recognises as UTF-8 by
 * their content cannot fail in the conversion.
 */
#include "orvcss/text_encoding.h"

#include <algorithm>
#include <span>
#include <string>

#include "orvcss/input_kind.h"
#include "orvcss/text_format.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  // Both sides are compared as unsigned bytes: where char is signed, the mark's 0xEF is negative
  // and would never equal 239.
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool hasUtf16Mark(std::span<const std::uint8_t> bytes) {
  return startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF");
}

// The character that begins at `at`, or nothing where no well-formed UTF-8 sequence does
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<char32_t> utf8At(std::span<const std::uint8_t> bytes, std::size_t& at) {
  // The caller guarantees that `at` lies inside the bytes. It moves only on success, past the
  // whole character.
  const std::uint8_t lead = bytes[at];
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // A continuation byte, 0x80 to 0xBF, cannot lead a character and gets length 0.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() - at < length) return std::nullopt;
  // The mask keeps the lead's payload bits. For E2 82 AC the length is 3 and the mask 0x0F, so c
  // goes from 0x2 to 0x82 to 0x20AC, the euro sign.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((bytes[at + i] & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (bytes[at + i] & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 AF would decode to 0x2F, below the 0x80 that a two-byte form must reach, and is refused as
  // overlong.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += length;
  return c;
}

// The offset of the first byte that begins no well-formed character, or nothing.
std::optional<std::size_t> invalidUtf8(std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t begin = at;
    if (!utf8At(bytes, at)) return begin;
  }
  return std::nullopt;
}

// The name of an @charset at the very start, as CSS writes it: @charset "NAME";
std::optional<std::string> charsetName(std::span<const std::uint8_t> bytes) {
  constexpr std::string_view kOpen = "@charset \"";
  if (!startsWith(bytes, kOpen)) return std::nullopt;
  std::string name;
  // The name and its closing quote must fit in 64 bytes, so an unclosed quote does not make the
  // scan run through the whole sheet.
  for (std::size_t i = kOpen.size(); i < bytes.size() && i < kOpen.size() + 64; ++i) {
    if (bytes[i] == '"') return name;
    name.push_back(static_cast<char>(bytes[i] >= 'A' && bytes[i] <= 'Z' ? bytes[i] + ('a' - 'A') : bytes[i]));
  }
  return std::nullopt;
}

void appendUnit(std::vector<std::uint8_t>& out, char32_t unit) {
  // Low byte first, so the mark 0xFEFF comes out as FF FE.
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

std::vector<std::uint8_t> utf16FromUtf8(std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
  // Left in, the UTF-8 mark would be converted to a second U+FEFF behind the one written below.
  if (startsWith(bytes, kUtf8Mark)) bytes = bytes.subspan(kUtf8Mark.size());
  std::vector<std::uint8_t> out;
  // Enough for any input: one to three bytes become one unit of two bytes, four bytes become two
  // units, and the mark takes two more.
  out.reserve(2 * bytes.size() + 2);
  appendUnit(out, 0xFEFF);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t begin = at;
    const std::optional<char32_t> c = utf8At(bytes, at);
    if (!c) {
      throw ToolError(displayPath(path) + " is not UTF-8: the byte " + hex(bytes[begin], 2) + " at offset " +
                      std::to_string(begin) + " begins no character (see --encoding)");
    }
    if (*c < 0x10000) {
      appendUnit(out, *c);
    } else {
      // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits 0xDE00.
      appendUnit(out, 0xD800 + ((*c - 0x10000) >> 10));
      appendUnit(out, 0xDC00 + ((*c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace

std::optional<TextEncoding> encodingNamed(std::string_view name) {
  if (name == "auto") return TextEncoding::Auto;
  if (name == "ansi") return TextEncoding::Ansi;
  if (name == "utf-8") return TextEncoding::Utf8;
  if (name == "utf-16") return TextEncoding::Utf16;
  return std::nullopt;
}

TextEncoding detectEncoding(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, kUtf8Mark)) return TextEncoding::Utf8;
  if (hasUtf16Mark(bytes)) return TextEncoding::Utf16;
  if (const std::optional<std::string> charset = charsetName(bytes)) {
    return *charset == "utf-8" ? TextEncoding::Utf8 : TextEncoding::Ansi;
  }
  // Pure ASCII needs no conversion and goes on as 8-bit text.
  const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b > 0x7F; });
  return beyondAscii && !invalidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

std::vector<std::uint8_t> filterText(std::vector<std::uint8_t> bytes, TextEncoding encoding,
                                     const std::filesystem::path& path) {
  if (encoding == TextEncoding::Auto) encoding = detectEncoding(bytes);
  // The check runs before any conversion, so it sees the file's own bytes; UTF-16, whether asked
  // for or marked, skips it.
  if (encoding != TextEncoding::Utf16 && !hasUtf16Mark(bytes)) requireStyleSheet(path, bytes);
  switch (encoding) {
    case TextEncoding::Utf8:
      return utf16FromUtf8(bytes, path);
    case TextEncoding::Utf16:
      if (bytes.size() % 2 != 0) {
        throw ToolError(displayPath(path) + " is not UTF-16: it holds an odd number of bytes (see --encoding)");
      }
      // A big-endian mark counts as a mark too, and such bytes go on unchanged.
      if (!hasUtf16Mark(bytes)) bytes.insert(bytes.begin(), {0xFF, 0xFE});
      return bytes;
    // Only Ansi arrives here, since Auto was replaced above.
    default:
      return bytes;
  }
}

}  // namespace orvtool
