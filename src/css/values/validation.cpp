/*
 * Decides whether a value text may stand for a property, and appends a declaration when it may.
 * AddDeclaration runs acceptedValue, which trims the trailing white space and asks IsValidValue,
 * then hands the trimmed text to addAccepted; a refused value leaves the list as it was.
 * IsValidValue turns away the CSS-wide keywords first, then lets the property choose a keyword
 * list, a shape test or both, put to one Accepted that holds the value for the length of the call.
 */
#include "css/values/validation.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "css/model/ascii.h"
#include "css/model/stylesheet.h"
#include "css/values/color.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

// The shape tests a property may accept besides its keywords.
enum class Shape { None, Length, Integer, Number, NonNegativeNumber, Color, Digits, Anything, NonEmpty };

// What one group of properties accepts: any of its keywords, or a value of its shape, ignoring
// case. Only the keyword lookup needs the value lowered; the shape tests ignore case themselves.
class Accepted {
 public:
  explicit Accepted(std::string_view value) : value_(value) {}

  // The list and the shape are alternatives. With {auto} and Shape::Length, "AUTO" passes by the
  // list and "12px" by the shape; with the default Shape::None the list alone decides. The text is
  // looked up once, so the list is searched by id and not by string.
  bool operator()(std::initializer_list<ValueId> keywords, Shape shape = Shape::None) const {
    const ValueId keyword = keywordOf(value_);
    // kNotAKeyword is ruled out before the search, so a text that is no keyword can match no list
    // entry; it still gets its chance at the shape.
    return (keyword != val::kNotAKeyword && std::find(keywords.begin(), keywords.end(), keyword) != keywords.end()) ||
           (*this)(shape);
  }

  // Called directly for the properties that take no keyword, which spares them the lowering and
  // the lookup.
  bool operator()(Shape shape) const {
    switch (shape) {  // untestable: every shape has its case
      case Shape::None:
        return false;
      case Shape::Length:
        return isLengthIgnoringCase(value_);
      case Shape::Integer:
        return IsInteger(value_);
      case Shape::Number:
        return IsNumber(value_);
      case Shape::NonNegativeNumber:
        return isNonNegativeNumber(value_);
      case Shape::Color:
        return isColorValueIgnoringCase(value_);
      case Shape::Digits:
        // Stricter than Integer, which lets a leading minus pass: "2" is accepted here and "-2" is
        // not.
        return std::all_of(value_.begin(), value_.end(), isAsciiDigit);
      case Shape::Anything:
        return true;
      case Shape::NonEmpty:
        return !value_.empty();
    }
    return false;  // a value of no enumerator, which nothing makes
  }

 private:
  // A value longer than every keyword is none and need not be lowered.
  static constexpr std::size_t kLongestKeyword = [] {
    // Including values.def with ORV_VALUE defined this way folds the length of each keyword into
    // the maximum at compile time, so the bound follows the keyword table when that changes.
    std::size_t longest = 0;
#define ORV_VALUE(id, text) longest = std::max(longest, std::string_view(text).size());
#include "css/model/values.def"
#undef ORV_VALUE
    return longest;
  }();

  static ValueId keywordOf(std::string_view value) {
    // This test also guards the buffer below: transform writes value.size() characters without a
    // check, and lowered has room for exactly kLongestKeyword.
    if (value.size() > kLongestKeyword) return val::kNotAKeyword;
    char lowered[kLongestKeyword];
    std::transform(value.begin(), value.end(), lowered, asciiLower);
    // The buffer carries no terminating zero, so the length has to go with it.
    return ValueIdOf({lowered, value.size()});
  }

  // A view and not a copy: the text must outlive this object.
  const std::string_view value_;
};

// "inherit", "initial", "unset" and "revert", in any case: they name no value of their own, and
// taken as one they would become a face named "inherit" and the like.
bool isCssWideKeyword(std::string_view value) {
  // A keyword added here must also fit the length bounds and the first letters tested below, or it
  // is never matched.
  static constexpr std::array<std::string_view, 4> kKeywords{"inherit", "initial", "unset", "revert"};
  // Nearly every value is set aside by its length or its first letter.
  if (value.size() < 5 || value.size() > 7) return false;
  // front() needs a non-empty value, which the length test has ensured by now.
  const char first = asciiLower(value.front());
  if (first != 'i' && first != 'u' && first != 'r') return false;
  // The filters let other words through, such as "italic" with its six letters and its i; only
  // this comparison of the whole text settles the matter.
  return std::any_of(kKeywords.begin(), kKeywords.end(),
                     [&](std::string_view keyword) { return equalsIgnoringAsciiCase(value, keyword); });
}

}  // namespace

// Trailing white space is not trimmed here; acceptedValue does that before it asks.
bool IsValidValue(PropertyId property, std::string_view value) {
  // This has to come before the switch: the properties that take Shape::Anything or
  // Shape::NonEmpty would otherwise accept "inherit" like any other text.
  if (isCssWideKeyword(value)) return false;
  const Accepted accepts(value);
  switch (property) {
    case prop::kBackgroundAttachment:
      return accepts({val::kFixed, val::kScroll});
    case prop::kBackgroundColor:
    case prop::kBorderTopColor:
    case prop::kBorderRightColor:
    case prop::kBorderBottomColor:
    case prop::kBorderLeftColor:
    case prop::kColor:
    case prop::kTextDecorationColor:
      return accepts(Shape::Color);
    case prop::kBorderTopStyle:
    case prop::kBorderRightStyle:
    case prop::kBorderBottomStyle:
    case prop::kBorderLeftStyle:
    case prop::kOutlineStyle:
      return accepts({val::kNone, val::kHidden, val::kDotted, val::kDashed, val::kSolid, val::kDouble, val::kGroove,
                      val::kRidge, val::kInset, val::kOutset});
    case prop::kBorderTopWidth:
    case prop::kBorderRightWidth:
    case prop::kBorderBottomWidth:
    case prop::kBorderLeftWidth:
    case prop::kOutlineWidth:
      return accepts({val::kMedium, val::kThick, val::kThin}, Shape::Length);
    case prop::kBorderCollapse:
      return accepts({val::kCollapse, val::kSeparate});
    case prop::kBorderSpacing:
    case prop::kMarginTop:
    case prop::kMarginRight:
    case prop::kMarginBottom:
    case prop::kMarginLeft:
    case prop::kMaxHeight:
    case prop::kMaxWidth:
    case prop::kMinHeight:
    case prop::kMinWidth:
    case prop::kPaddingTop:
    case prop::kPaddingRight:
    case prop::kPaddingBottom:
    case prop::kPaddingLeft:
    case prop::kTextIndent:
    case prop::kWidth:
      return accepts(Shape::Length);
    case prop::kTop:
    case prop::kRight:
    case prop::kBottom:
    case prop::kLeft:
    case prop::kHeight:
      return accepts({val::kAuto}, Shape::Length);
    case prop::kCaptionSide:
      return accepts({val::kTop, val::kBottom});
    case prop::kClear:
      return accepts({val::kNone, val::kLeft, val::kRight, val::kBoth});
    case prop::kDirection:
      return accepts({val::kLtr, val::kRtl});
    case prop::kDisplay:
      return accepts({val::kNone, val::kInline, val::kBlock, val::kListItem, val::kRunIn, val::kTable,
                      val::kInlineTable, val::kTableRowGroup, val::kTableHeaderGroup, val::kTableFooterGroup,
                      val::kTableRow, val::kTableColumnGroup, val::kTableColumn, val::kTableCell, val::kTableCaption});
    case prop::kEmptyCells:
      return accepts({val::kShow, val::kHide});
    case prop::kFloat:
      return accepts({val::kNone, val::kLeft, val::kRight});
    // No test is left for these three: whatever is not a CSS-wide keyword passes, the empty text
    // included.
    case prop::kFontFamily:
    case prop::kFontSize:
    case prop::kTextDecoration:
      return accepts(Shape::Anything);
    case prop::kFontStyle:
      return accepts({val::kItalic, val::kOblique, val::kNormal});
    case prop::kFontVariant:
      return accepts({val::kNormal, val::kSmallCaps});
    // The hundreds are keywords matched as whole texts, with no shape test behind them: "700"
    // passes and "450" does not.
    case prop::kFontWeight:
      return accepts({val::kNormal, val::kBold, val::kBolder, val::kLighter, val::kLight, val::k100, val::k200,
                      val::k300, val::k400, val::k500, val::k600, val::k700, val::k800, val::k900});
    case prop::kLetterSpacing:
    case prop::kWordSpacing:
      return accepts({val::kNormal}, Shape::Length);
    // "1.5" fails the length test for want of a unit and passes the second one; "-1.5" fails both.
    case prop::kLineHeight:
      // A number without a unit is a multiple of the font size.
      return accepts({val::kNormal}, Shape::Length) || accepts(Shape::NonNegativeNumber);
    case prop::kListStylePosition:
      return accepts({val::kInside, val::kOutside});
    case prop::kListStyleType:
      return accepts({val::kNone, val::kDisc, val::kCircle, val::kSquare, val::kDecimal, val::kDecimalLeadingZero,
                      val::kLowerRoman, val::kUpperRoman, val::kLowerGreek, val::kLowerAlpha, val::kLowerLatin,
                      val::kUpperAlpha, val::kUpperLatin, val::kArmenian, val::kGeorgian});
    case prop::kOpacity:
      return accepts(Shape::Number);
    case prop::kOrphans:
    case prop::kWidows:
      return accepts(Shape::Digits);
    case prop::kOutlineColor:
      return accepts({val::kInvert}, Shape::Color);
    case prop::kOverflow:
      return accepts({val::kHidden, val::kAuto, val::kVisible, val::kScroll});
    case prop::kPageBreakAfter:
    case prop::kPageBreakBefore:
      return accepts({val::kLeft, val::kRight, val::kAuto, val::kAlways, val::kAvoid});
    case prop::kPageBreakInside:
      return accepts({val::kAuto, val::kAvoid});
    case prop::kPosition:
      return accepts({val::kAbsolute, val::kFixed, val::kRelative, val::kStatic});
    case prop::kQuotes:
      return accepts(Shape::NonEmpty);
    case prop::kTableLayout:
      return accepts({val::kAuto, val::kFixed});
    case prop::kTextAlign:
      return accepts({val::kLeft, val::kRight, val::kCenter, val::kJustify});
    case prop::kTextTransform:
      return accepts({val::kNone, val::kCapitalize, val::kUppercase, val::kLowercase});
    case prop::kUnicodeBidi:
      return accepts({val::kNormal, val::kEmbed, val::kBidiOverride});
    case prop::kVerticalAlign:
      return accepts({val::kBaseline, val::kSub, val::kSuper, val::kTop, val::kTextTop, val::kMiddle, val::kBottom,
                      val::kTextBottom});
    case prop::kVisibility:
      return accepts({val::kHidden, val::kVisible, val::kCollapse});
    case prop::kWhiteSpace:
      return accepts({val::kNormal, val::kNowrap, val::kPre});
    // "-3" passes as an integer, while "1.5" and "+3" do not.
    case prop::kZIndex:
      return accepts({val::kAuto}, Shape::Integer);
    // A property newly added to the vocabulary is refused here until it gets a case of its own.
    default:
      // The shorthands, which are expanded before they get here, and the properties that
      // import does not understand.
      return false;
  }
}

void AddDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value) {
  if (const std::optional<std::string_view> accepted = acceptedValue(property, value))
    addAccepted(declarations, property, *accepted);
}

// The result is a view, so the text behind it has to stay alive until the declaration has been
// made from it.
std::optional<std::string_view> acceptedValue(PropertyId property, std::string_view value) {
  // Trimming comes first because the tests look at the whole text: "12 " would fail Shape::Digits
  // on its blank. A value of blanks alone becomes empty, which kQuotes then refuses.
  const std::string_view trimmed = trimTrailingSpace(value);
  if (!IsValidValue(property, trimmed)) return std::nullopt;
  return trimmed;
}

// Runs no test of its own: the caller must have had the text accepted for this property, or for
// one with the same validation rule.
void addAccepted(DeclarationList& declarations, PropertyId property, std::string_view accepted) {
  declarations.push_back(StyleFactory::instance().createDeclaration(property, accepted));
}

}  // namespace orv::css
