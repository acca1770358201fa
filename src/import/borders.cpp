#include "import/borders.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "css/values/color.h"
#include "css/values/measure.h"
#include "hostformat/style_record.h"

namespace orv::import {
namespace {

// The host's line styles: no line, any single line, a double line.
constexpr int kNoLine = 2;
constexpr int kSingleLine = 6;
constexpr int kDoubleLine = 7;

// The frame line of each Side.
constexpr std::array<std::uint32_t, kSideCount> kFrameBit{record::frameflag::kLeft, record::frameflag::kTop,
                                                          record::frameflag::kRight, record::frameflag::kBottom};

// What a border longhand gives its side; the reader keeps no shorthand, only its longhands.
enum Role : unsigned { kWidthRole = 1, kStyleRole = 2, kColorRole = 4 };
constexpr std::size_t kRoleCount = 3;

struct BorderProperty {
  css::PropertyId property;
  Side side;
  unsigned role;
};

constexpr auto kBorderProperties = [] {
  std::array<BorderProperty, kRoleCount * kSideCount> rows{};
  std::size_t next = 0;
  for (const auto& [longhands, role] :
       {std::pair{css::kBorderWidthProperties, kWidthRole}, std::pair{css::kBorderStyleProperties, kStyleRole},
        std::pair{css::kBorderColorProperties, kColorRole}})
    for (std::size_t side = 0; side < kSideCount; ++side)
      rows[next++] = {longhands[side], kSideOfReaderSide[side], role};
  return rows;
}();

// The position in kBorderProperties of each PropertyId, -1 for the other properties: the
// declarations of a style are most of them other properties, each set aside by one look.
constexpr auto kBorderPropertyAt = [] {
  std::array<std::int8_t, css::prop::kCount> at{};
  at.fill(-1);
  for (std::size_t i = 0; i < kBorderProperties.size(); ++i)
    at[static_cast<std::size_t>(kBorderProperties[i].property)] = static_cast<std::int8_t>(i);
  return at;
}();

const BorderProperty* findBorderProperty(css::PropertyId property) {
  if (property < 0 || property >= css::prop::kCount) return nullptr;
  const std::int8_t at = kBorderPropertyAt[static_cast<std::size_t>(property)];
  return at < 0 ? nullptr : &kBorderProperties[static_cast<std::size_t>(at)];
}

struct Candidate {
  int width = 1;
  int style = kNoLine;
  std::int32_t color = 0;
  unsigned roles = 0;  // the roles the declaration carries, "none" as a style adding width
};

int borderWidthTwips(std::string_view text) {
  // The width keywords mean pixels; read as a measure they would be taken for font sizes.
  if (const int pixels = css::BorderWidthPixels(text); pixels != 0)
    return css::MeasureToTwips(pixels, css::MeasureUnit::Px);
  const css::Measure measure = css::ParseMeasure(text);
  return measure.unit == css::MeasureUnit::None ? 1 : css::MeasureToTwips(measure.value, measure.unit);
}

void readStyle(std::string_view text, Candidate& candidate) {
  switch (css::ValueIdOf(text)) {
    case css::val::kNone:
      candidate.width = 0;
      candidate.roles |= kWidthRole;
      candidate.style = kNoLine;
      break;
    case css::val::kDouble:
      candidate.style = kDoubleLine;
      break;
    case css::val::kDotted:
    case css::val::kDashed:
    case css::val::kSolid:
    case css::val::kGroove:
    case css::val::kRidge:
    case css::val::kInset:
    case css::val::kOutset:
      candidate.style = kSingleLine;
      break;
    default:
      candidate.style = kNoLine;
  }
}

Candidate readCandidate(std::string_view text, unsigned role) {
  Candidate candidate;
  candidate.roles = role;
  if (text.empty()) return candidate;
  if (role == kWidthRole) candidate.width = borderWidthTwips(text);
  if (role == kColorRole) candidate.color = css::ParseColor(text).color;
  if (role == kStyleRole) readStyle(text, candidate);
  return candidate;
}

// The text read last for one role, and what it read as.
struct RoleCache {
  std::string_view text;
  Candidate candidate;
};

struct SideState {
  int width = -1;
  int style = kNoLine;
  std::int32_t color = 0;
};

}  // namespace

const PropertySet& borderProperties() {
  static constexpr PropertySet kProperties = [] {
    PropertySet properties;
    for (const BorderProperty& entry : kBorderProperties) properties.add(entry.property);
    return properties;
  }();
  return kProperties;
}

Borders collectBorders(const css::DeclarationRefs& declarations) {
  std::array<SideState, kSideCount> sides;
  Borders borders;
  // The longhands of a shorthand come with a few texts, each for several sides: the text read
  // last for each role is read once. An empty text reads as the default candidate.
  std::array<RoleCache, kRoleCount> cache{RoleCache{{}, readCandidate({}, kWidthRole)},
                                          RoleCache{{}, readCandidate({}, kStyleRole)},
                                          RoleCache{{}, readCandidate({}, kColorRole)}};
  for (const css::Declaration* declaration : declarations) {
    const BorderProperty* entry = findBorderProperty(declaration->propertyId());
    if (entry == nullptr) continue;
    RoleCache& cached = cache[static_cast<std::size_t>(std::countr_zero(entry->role))];
    const std::string_view value = declaration->value();
    // The longhands of one shorthand mostly share the very text, which spares comparing it.
    const bool sameText =
        (cached.text.data() == value.data() && cached.text.size() == value.size()) || cached.text == value;
    if (!sameText) cached = {value, readCandidate(value, entry->role)};
    const Candidate& candidate = cached.candidate;
    SideState& side = sides[entry->side];
    if (candidate.roles & kWidthRole) side.width = candidate.width;
    if (candidate.roles & kStyleRole) side.style = candidate.style;
    if (candidate.roles & kColorRole) {
      side.color = candidate.color;
      borders.colorsGiven |= cellblock::kBorderColorGiven << entry->side;
    }
    if (candidate.roles & (kWidthRole | kStyleRole)) borders.sidesGiven |= cellblock::kBorderGiven << entry->side;
  }

  std::optional<int> lineKind;
  for (std::size_t i = 0; i < kSideCount; ++i) {
    SideState& side = sides[i];
    if (side.width > 0 && side.style != kNoLine) {
      borders.frameBits |= kFrameBit[i];
      borders.lineWidth = lineKind ? std::min(borders.lineWidth, side.width) : side.width;
      lineKind = !lineKind ? side.style : (side.style != *lineKind ? kSingleLine : *lineKind);
    } else if (side.width >= 0) {
      side.width = 0;
    }
    if (side.width >= 0) borders.anySide = true;
    borders.width[i] = side.width;
    borders.color[i] = side.color;
  }
  if (borders.anySide || borders.sidesGiven != 0)
    borders.frameBits |= lineKind == kDoubleLine ? record::frameflag::kDoubleLine : record::frameflag::kSingleLine;
  return borders;
}

}  // namespace orv::import
