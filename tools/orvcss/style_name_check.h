#pragma once
// Export refuses a style name that holds one of the characters "#{}/@\". The filter only
// says that one did; this finds which.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "orvcss/filter_calls.h"

namespace orvtool {

// "style 3 \"Text/Body\" holds '/'", for the first exported style whose name holds a
// refused character, or nothing when none is found.
std::optional<std::string> findRefusedStyleName(std::span<const std::uint8_t> document);

// The failure's text, for BadStyleName followed by the style that was refused.
std::string describeExportFailure(const FilterFailure& failure, std::span<const std::uint8_t> document);

}  // namespace orvtool
