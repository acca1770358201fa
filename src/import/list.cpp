/*
 * Turns the list-style-type keyword into header fields; it appends no items. The keyword gives a
 * list type, and the type decides which attributes follow: none for no list, one group for
 * bullets, another for numbers. When this leaves listWordA at 0, convertAttributes sets it to 1
 * afterwards.
 */
#include <array>

#include "import/conversions.h"

namespace orv::import {
namespace {

// Any keyword not listed here numbers with decimal numbers.
constexpr std::array<KeywordCode, 10> kListTypes{{
    {css::val::kNone, record::listtype::kNoList},
    {css::val::kDisc, record::listtype::kBullet},
    {css::val::kCircle, record::listtype::kBullet},
    {css::val::kSquare, record::listtype::kBullet},
    {css::val::kLowerAlpha, record::listtype::kLowerAlpha},
    {css::val::kLowerLatin, record::listtype::kLowerAlpha},
    {css::val::kUpperAlpha, record::listtype::kUpperAlpha},
    {css::val::kUpperLatin, record::listtype::kUpperAlpha},
    {css::val::kUpperRoman, record::listtype::kUpperRoman},
    {css::val::kLowerRoman, record::listtype::kLowerRoman},
}};

// The host's bullet characters.
constexpr std::array<KeywordCode, 3> kBulletChars{{
    {css::val::kDisc, record::bullet::kDisc},
    {css::val::kCircle, record::bullet::kCircle},
    {css::val::kSquare, record::bullet::kSquare},
}};

// The character code of a space, written to a byte field and, for numbered lists, to a word field
// as well.
constexpr std::uint8_t kBlank = 32;

}  // namespace

void convertList(StyleConversion& conversion) {
  const css::ValueId keyword = conversion.keyword(css::prop::kListStyleType);
  // Without a keyword not even the list type is written, so its mask bit stays unset.
  if (keyword == css::val::kNotAKeyword) return;
  const std::uint32_t type = codeFor(keyword, kListTypes).value_or(record::listtype::kDecimal);
  conversion.writeParaWord(record::kListType, type, record::parabit::kListType);
  if (type == record::listtype::kNoList) return;
  if (type == record::listtype::kBullet) {
    // The lookup result is used unchecked, so each keyword that kListTypes maps to a bullet needs
    // a row in kBulletChars too.
    conversion.writeParaByte(record::kBulletChar, static_cast<std::uint8_t>(*codeFor(keyword, kBulletChars)),
                             record::parabit::kBulletChar);
    // Zero is already the field's default; the call matters for the mask bit.
    conversion.writeParaWord(record::kListWordE, 0, record::parabit::kListWordE);
    conversion.writeParaWord(record::kListWordF, -1, record::parabit::kListWordF);
    conversion.writeParaByte(record::kListByteA, kBlank, record::parabit::kListByteA);
    return;
  }
  conversion.writeParaWord(record::kListWordC, 1, record::parabit::kListWordC);
  // Being non-zero, this value keeps convertAttributes from writing the field again.
  conversion.writeParaWord(record::kListWordA, 1, record::parabit::kListWordA);
  conversion.writeParaWord(record::kListWordE, kBlank, record::parabit::kListWordE);
  conversion.writeParaByte(record::kListByteA, kBlank, record::parabit::kListByteA);
}

}  // namespace orv::import
