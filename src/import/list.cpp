#include <array>

#include "import/conversions.h"

namespace orv::import {
namespace {

namespace listtype {
enum : std::uint16_t {
  kNoList = 1,
  kBullet = 2,
  kDecimal = 3,
  kLowerAlpha = 4,
  kUpperAlpha = 5,
  kUpperRoman = 6,
  kLowerRoman = 7
};
}

// Any keyword not listed here numbers with decimal numbers.
constexpr std::array<KeywordCode, 10> kListTypes{{
    {css::val::kNone, listtype::kNoList},
    {css::val::kDisc, listtype::kBullet},
    {css::val::kCircle, listtype::kBullet},
    {css::val::kSquare, listtype::kBullet},
    {css::val::kLowerAlpha, listtype::kLowerAlpha},
    {css::val::kLowerLatin, listtype::kLowerAlpha},
    {css::val::kUpperAlpha, listtype::kUpperAlpha},
    {css::val::kUpperLatin, listtype::kUpperAlpha},
    {css::val::kUpperRoman, listtype::kUpperRoman},
    {css::val::kLowerRoman, listtype::kLowerRoman},
}};

// The host's bullet characters.
constexpr std::array<KeywordCode, 3> kBulletChars{{
    {css::val::kDisc, 183},
    {css::val::kCircle, 111},
    {css::val::kSquare, 127},
}};

constexpr std::uint8_t kBlank = 32;

}  // namespace

void convertList(StyleConversion& conversion) {
  const css::ValueId keyword = conversion.keyword(css::prop::kListStyleType);
  if (keyword == css::val::kNotAKeyword) return;
  const std::uint32_t type = codeFor(keyword, kListTypes).value_or(listtype::kDecimal);
  conversion.writeParaWord(record::kListType, type, record::parabit::kListType);
  if (type == listtype::kNoList) return;
  if (type == listtype::kBullet) {
    conversion.writeParaByte(record::kBulletChar, static_cast<std::uint8_t>(*codeFor(keyword, kBulletChars)),
                             record::parabit::kBulletChar);
    conversion.writeParaWord(record::kListWordE, 0, record::parabit::kListWordE);
    conversion.writeParaWord(record::kListWordF, -1, record::parabit::kListWordF);
    conversion.writeParaByte(record::kListByteA, kBlank, record::parabit::kListByteA);
    return;
  }
  conversion.writeParaWord(record::kListWordC, 1, record::parabit::kListWordC);
  conversion.writeParaWord(record::kListWordA, 1, record::parabit::kListWordA);
  conversion.writeParaWord(record::kListWordE, kBlank, record::parabit::kListWordE);
  conversion.writeParaByte(record::kListByteA, kBlank, record::parabit::kListByteA);
}

}  // namespace orv::import
