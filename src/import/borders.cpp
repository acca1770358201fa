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

enum Role : unsigned { kWidthRole = 1, kStyleRole = 2, kColorRole = 4, kAllRoles = 7 };

struct BorderProperty {
  css::PropertyId property;
  std::optional<Side> side;  // none: all four sides
  unsigned roles;
};

constexpr auto kBorderProperties = [] {
  std::array<BorderProperty, 17> rows{{
      {css::prop::kBorder, std::nullopt, kAllRoles},
      {css::prop::kBorderTop, kTopSide, kAllRoles},
      {css::prop::kBorderRight, kRightSide, kAllRoles},
      {css::prop::kBorderBottom, kBottomSide, kAllRoles},
      {css::prop::kBorderLeft, kLeftSide, kAllRoles},
  }};
  std::size_t next = 5;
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
    case css::val::kThick:
      candidate.width = 2;
      candidate.style = kSingleLine;
      break;
    case css::val::kDotted:
    case css::val::kDashed:
    case css::val::kSolid:
    case css::val::kGroove:
    case css::val::kRidge:
    case css::val::kInset:
    case css::val::kOutset:
    case css::val::kMedium:
    case css::val::kThin:
      candidate.style = kSingleLine;
      break;
    default:
      candidate.style = kNoLine;
  }
}

Candidate readCandidate(std::string_view text, unsigned roles) {
  Candidate candidate;
  candidate.roles = roles;
  if (text.empty()) return candidate;
  if (roles & kWidthRole) candidate.width = borderWidthTwips(text);
  if (roles & kColorRole) candidate.color = css::ParseColor(text).color;
  if (roles & kStyleRole) readStyle(text, candidate);
  return candidate;
}

// The text read last for one set of roles, and what it read as.
struct RoleCache {
  std::string_view text;
  Candidate candidate;
};

// The sets of roles a border property has: one of them, or all three.
constexpr std::size_t kRoleSets = 4;
constexpr std::size_t roleSetOf(unsigned roles) {
  return roles == kAllRoles ? 3 : static_cast<std::size_t>(std::countr_zero(roles));
}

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
  // last for each set of roles is read once. An empty text reads as the default candidate.
  std::array<RoleCache, kRoleSets> cache{
      RoleCache{{}, readCandidate({}, kWidthRole)}, RoleCache{{}, readCandidate({}, kStyleRole)},
      RoleCache{{}, readCandidate({}, kColorRole)}, RoleCache{{}, readCandidate({}, kAllRoles)}};
  for (const css::Declaration* declaration : declarations) {
    const BorderProperty* entry = findBorderProperty(declaration->propertyId());
    if (entry == nullptr) continue;
    RoleCache& cached = cache[roleSetOf(entry->roles)];
    const std::string_view value = declaration->value();
    // The longhands of one shorthand mostly share the very text, which spares comparing it.
    const bool sameText =
        (cached.text.data() == value.data() && cached.text.size() == value.size()) || cached.text == value;
    if (!sameText) cached = {value, readCandidate(value, entry->roles)};
    const Candidate& candidate = cached.candidate;
    if (!entry->side) {
      for (SideState& side : sides) side = SideState{candidate.width, candidate.style, candidate.color};
      borders.colorsGiven = cellblock::onEverySide(cellblock::kBorderColorGiven);
      continue;
    }
    SideState& side = sides[*entry->side];
    if (candidate.roles & kWidthRole) side.width = candidate.width;
    if (candidate.roles & kStyleRole) side.style = candidate.style;
    if (candidate.roles & kColorRole) {
      side.color = candidate.color;
      borders.colorsGiven |= cellblock::kBorderColorGiven << *entry->side;
    }
    if (candidate.roles & (kWidthRole | kStyleRole)) borders.sidesGiven |= cellblock::kBorderGiven << *entry->side;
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
