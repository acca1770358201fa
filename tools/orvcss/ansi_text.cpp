/*
 * Converts between ANSI bytes and Unicode through one shared host, which convertTextWith must set
 * before either conversion runs. Each conversion calls the host twice, first to learn the length
 * and then to fill a buffer of that size.
 */
#include "orvcss/ansi_text.h"

#include <climits>

#include "orvcss/text_format.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

// Not owned: the host must outlive every conversion.
const Host* converter = nullptr;

const Host& host() {
  if (!converter) throw ToolError("no host to convert text with");
  return *converter;
}

// The host takes lengths as int, so a larger size must not reach the cast.
int lengthOf(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw ToolError("a text of more than 2 GiB cannot be converted");
  return static_cast<int>(size);
}

}  // namespace

void convertTextWith(const Host& host) { converter = &host; }

std::string utf8FromAnsi(std::string_view bytes) {
  // Empty text returns early, so a zero from the host below can only mean failure.
  if (bytes.empty()) return {};
  const int length = lengthOf(bytes.size());
  std::u16string units(static_cast<std::size_t>(host().ansiToWide(bytes.data(), length, nullptr, 0)), u'\0');
  if (units.empty() || host().ansiToWide(bytes.data(), length, units.data(), lengthOf(units.size())) == 0) {
    throw ToolError("the text cannot be converted from the ANSI code page");
  }
  return utf8FromUtf16(units);
}

std::string ansiFromUtf16(std::u16string_view text) {
  if (text.empty()) return {};
  const int length = lengthOf(text.size());
  std::string bytes(static_cast<std::size_t>(host().wideToAnsi(text.data(), length, nullptr, 0)), '\0');
  if (bytes.empty() || host().wideToAnsi(text.data(), length, bytes.data(), lengthOf(bytes.size())) == 0) {
    throw ToolError("the text cannot be converted to the ANSI code page");
  }
  return bytes;
}

}  // namespace orvtool
