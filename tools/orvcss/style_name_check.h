#pragma once
// Export refuses a style name that holds one of the characters "#{}/@\" once converted to
// the ANSI code page, and a document of a version it does not accept. The filter only says
// that it refused; this finds what.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "orvcss/filter_calls.h"

namespace orvtool {

// The refused character of a style export converts (a paragraph or character style), or
// nothing when export accepts its name.
std::optional<char> refusedCharacter(std::uint16_t styleKind, std::u16string_view name);

// "style 3 \"Text/Body\"": a style by its 1-based position in the table and its name.
std::string describeStyle(std::size_t position, std::u16string_view name);

// "style 3 \"Text/Body\" holds '/'" for the first exported style of a document block
// whose name export refuses, or nothing when none is found.
std::optional<std::string> findRefusedStyleName(std::span<const std::uint8_t> document);

// The failure's text, for BadStyleName followed by the style that was refused and the way
// out (skipRefused: the option that leaves such styles out), and for a version export
// refuses by the version and the range export accepts.
std::string describeExportFailure(Host& host, const FilterFailure& failure, std::span<const std::uint8_t> document,
                                  const std::string& skipRefused);

}  // namespace orvtool
