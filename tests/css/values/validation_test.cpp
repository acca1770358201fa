/*
 * Pins down which values the CSS validator lets through and what AddDeclaration then leaves in a
 * DeclarationList. Names are resolved to property ids first, and acceptance is then observed in
 * two ways: as the plain answer of IsValidValue, and as a declaration that appears in the list or
 * doesn't. A refusal raises nothing on either path, so it shows only as false or as an unchanged
 * size. Each list is built on an Arena that is declared before it and so outlives it.
 */
#include "css/values/validation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::css {
namespace {

// An unknown name fails the test without stopping it, and the id becomes -1. Checks that expect a
// refusal could still pass with that id, so the name in the message is what points to a misspelt
// table entry.
PropertyId Id(std::string_view name) {
  const std::optional<PropertyId> id = PropertyIdOf(name);
  EXPECT_TRUE(id.has_value()) << name;
  return id.value_or(-1);
}

// Each group of properties with one value it accepts and one it refuses.
TEST(IsValidValue, EveryPropertyGroupAcceptsAndRefuses) {
  // One accepted and one refused value stand for the whole group, so properties belong together
  // only while both answers hold for each of them. "height" sits apart from "width" because it
  // takes "auto" and "width" doesn't.
  struct Group {
    std::vector<std::string_view> properties;
    std::string accepted;
    std::string refused;
  };
  // Many refused values are near misses: a keyword of a neighbouring property, such as "thin" for
  // a border style and "hidden" for a border width, or a number of the wrong form, such as "12"
  // without a unit for "top". Entries such as "Fixed", "0PT" and "RGB(1,2,3)" show that keywords,
  // units and function names match in any case.
  const Group groups[] = {
      {{"background-attachment"}, "Fixed", "repeat"},
      {{"background-color", "border-top-color", "border-right-color", "border-bottom-color", "border-left-color",
        "color", "text-decoration-color"},
       "RGB(1,2,3)",
       "transparent"},
      {{"border-top-style", "border-right-style", "border-bottom-style", "border-left-style", "outline-style"},
       "outset",
       "thin"},
      {{"border-top-width", "border-right-width", "border-bottom-width", "border-left-width", "outline-width"},
       "thin",
       "hidden"},
      {{"border-collapse"}, "separate", "show"},
      {{"border-spacing", "margin-top", "margin-right", "margin-bottom", "margin-left", "max-height", "max-width",
        "min-height", "min-width", "padding-top", "padding-right", "padding-bottom", "padding-left", "text-indent",
        "width"},
       "0PT",
       "auto"},
      {{"top", "right", "bottom", "left", "height"}, "auto", "12"},
      {{"caption-side"}, "bottom", "left"},
      {{"clear"}, "both", "auto"},
      {{"direction"}, "rtl", "auto"},
      {{"display"}, "table-caption", "compact"},
      {{"empty-cells"}, "hide", "hidden"},
      {{"float"}, "left", "both"},
      {{"font-style"}, "ITALIC", "bold"},
      {{"font-variant"}, "small-caps", "italic"},
      {{"font-weight"}, "900", "650"},
      {{"letter-spacing", "word-spacing"}, "normal", "1.5"},
      {{"line-height"}, "1.5", "-1.5"},
      {{"list-style-position"}, "inside", "none"},
      {{"list-style-type"}, "georgian", "hebrew"},
      {{"opacity"}, "0.5", "1.2.3"},
      {{"orphans", "widows"}, "3", "-1"},
      {{"outline-color"}, "invert", "transparent"},
      {{"overflow"}, "scroll", "none"},
      {{"page-break-after", "page-break-before"}, "always", "inherit"},
      {{"page-break-inside"}, "avoid", "always"},
      {{"position"}, "relative", "auto"},
      {{"quotes"}, "'a' 'b'", ""},
      {{"table-layout"}, "fixed", "static"},
      {{"text-align"}, "justify", "middle"},
      {{"text-transform"}, "capitalize", "small-caps"},
      {{"unicode-bidi"}, "bidi-override", "ltr"},
      {{"vertical-align"}, "text-bottom", "center"},
      {{"visibility"}, "collapse", "none"},
      {{"white-space"}, "nowrap", "wrap"},
      {{"z-index"}, "-5", "1.5"},
  };
  for (const Group& group : groups) {
    for (std::string_view name : group.properties) {
      // The expectations print just the value, which a whole group shares, so the trace supplies
      // the property that failed.
      SCOPED_TRACE(std::string(name));
      EXPECT_TRUE(IsValidValue(Id(name), group.accepted)) << group.accepted;
      EXPECT_FALSE(IsValidValue(Id(name), group.refused)) << group.refused;
    }
  }
}

// The first list takes even the empty text, so a misspelt font size is not caught by validation.
// The second list holds names that do resolve to an id but for which no tried value is valid,
// shorthands such as "margin" and "border" among them.
TEST(IsValidValue, SomePropertiesAcceptAnythingAndOthersNothing) {
  for (std::string_view name : {"font-family", "font-size", "text-decoration"}) {
    SCOPED_TRACE(std::string(name));
    for (const char* value : {"", "banana", "large", "12pt", "'Times'"}) EXPECT_TRUE(IsValidValue(Id(name), value));
  }
  for (std::string_view name : {"background-image",
                                "background-position",
                                "background-repeat",
                                "clip",
                                "content",
                                "counter-increment",
                                "counter-reset",
                                "cursor",
                                "background",
                                "border",
                                "border-top",
                                "border-right",
                                "border-bottom",
                                "border-left",
                                "border-color",
                                "border-style",
                                "border-width",
                                "font",
                                "list-style",
                                "margin",
                                "padding",
                                "font-size-adjust",
                                "font-stretch",
                                "list-style-image",
                                "marker-offset",
                                "outline",
                                "page",
                                "size",
                                "text-shadow"}) {
    SCOPED_TRACE(std::string(name));
    // Several of these suit a listed property in CSS, such as "repeat" for "background-repeat" and
    // "url(a.png)" for "background-image", so the refusal comes from the property and not from a
    // malformed value.
    for (const char* value : {"", "none", "auto", "1pt", "red", "repeat", "url(a.png)"}) {
      EXPECT_FALSE(IsValidValue(Id(name), value));
    }
  }
  // -1 lies below the first id, 0, and is what Id returns for an unknown name. It has to give a
  // plain false, as does 103.
  EXPECT_FALSE(IsValidValue(-1, "red"));
  EXPECT_FALSE(IsValidValue(103, "red"));
}

// The loop runs over ids from 0 to kCount - 1 instead of a list of names, so a newly added
// property is covered without touching the test.
TEST(IsValidValue, NoPropertyTakesACssWideKeyword) {
  // Each is refused even where any text is accepted, and "inherit" although it is a keyword.
  for (PropertyId property = 0; property < prop::kCount; ++property) {
    SCOPED_TRACE(property);
    for (const char* value : {"inherit", "INHERIT", "initial", "Initial", "unset", "UNSET", "revert", "reVert"})
      EXPECT_FALSE(IsValidValue(property, value)) << value;
  }
  // Only the whole value is such a keyword.
  for (const char* value : {"inherits", "inherit-x", "x inherit", "unse"})
    EXPECT_TRUE(IsValidValue(prop::kFontFamily, value)) << value;
}

TEST(AddDeclaration, StoresOnlyAcceptedValuesAsWritten) {
  // stored is nullopt when the list must stay empty. That differs from an empty string: "orphans"
  // with "" does add a declaration, whose value is "".
  struct Case {
    std::string name;
    std::string value;
    std::optional<std::string> stored;
  };
  // The rows sit at the edges of the rules. For "margin-top", "0" and "-0.0" need no unit, "12"
  // does, and "12P" has an incomplete one; "1." lacks a digit after the point. Accepted text keeps
  // its case, so "12PX" stays "12PX". Two things are taken off: blanks and tabs at the end, as in
  // "red  \t", and the quotes around a font family.
  const Case cases[] = {
      {"margin-top", "0", "0"},
      {"margin-top", "-0.0", "-0.0"},
      {"margin-top", "12", std::nullopt},
      {"margin-top", "0pt", "0pt"},
      {"line-height", "0", "0"},
      {"line-height", "1.25", "1.25"},
      {"line-height", "-0.5", std::nullopt},
      {"line-height", "1.", std::nullopt},
      {"letter-spacing", "2", std::nullopt},
      {"margin-top", "12PX", "12PX"},
      {"margin-top", "-1.5Em", "-1.5Em"},
      {"margin-top", "12P", std::nullopt},
      {"line-height", "NORMAL", "NORMAL"},
      {"border-top-width", "Thick", "Thick"},
      {"outline-color", "INVERT", "INVERT"},
      {"display", "table-footer-group-or-longer", std::nullopt},
      {"width", "auto", std::nullopt},
      {"height", "auto", "auto"},
      {"color", "Red", "Red"},
      {"color", "RGB(1,2,3)", "RGB(1,2,3)"},
      {"color", "transparent", std::nullopt},
      {"background-color", "#12", std::nullopt},
      {"font-size", "large", "large"},
      {"font-size", "12pt", "12pt"},
      {"font-size", "banana", "banana"},
      {"orphans", "3", "3"},
      {"orphans", "3x", std::nullopt},
      {"orphans", "-1", std::nullopt},
      {"orphans", "", ""},
      {"outline-width", "hidden", std::nullopt},
      {"outline-width", "thin", "thin"},
      {"z-index", "-5", "-5"},
      {"z-index", "auto", "auto"},
      {"z-index", "1.5", std::nullopt},
      {"opacity", "0.5", "0.5"},
      {"opacity", "1.2.3", std::nullopt},
      {"list-style-type", "hebrew", std::nullopt},
      {"display", "compact", std::nullopt},
      {"display", "marker", std::nullopt},
      {"font-family", "Arial", "Arial"},
      {"font-style", "ITALIC", "ITALIC"},
      {"font-family", "'Times New Roman'", "Times New Roman"},
      {"color", "red  \t", "red"},
      {"text-decoration", "underline ", "underline"},
      {"COLOR", "red", "red"},
      {"Margin-Top", "1PT", "1PT"},
      {"color ", "red", std::nullopt},
      {"foo", "bar", std::nullopt},
      {"", "red", std::nullopt},
      {"margin", "1pt", std::nullopt},
  };
  Arena arena;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ": " + c.value);
    // A new list per row keeps the count at 0 or 1. Names drop out at two places: "foo" and "color
    // " have no id, while "margin" has one and is turned down by AddDeclaration.
    DeclarationList declarations(arena);
    // The reader looks the name up first, ignoring case; a name it does not know adds nothing.
    if (const std::optional<PropertyId> property = PropertyIdOf(c.name))
      AddDeclaration(declarations, *property, c.value);
    // This has to be an ASSERT, since element 0 is read below and an empty list has none.
    ASSERT_EQ(declarations.size(), c.stored ? 1u : 0u);
    if (!c.stored) continue;
    EXPECT_EQ(declarations[0].propertyId(), PropertyIdOf(c.name));
    EXPECT_EQ(declarations[0].value(), *c.stored);
  }
}

// The refused "width" in the middle leaves no gap, so "blue" is at index 1. The second "color"
// doesn't replace the first; both stay for whoever reads the list.
TEST(AddDeclaration, AppendsInCallOrderKeepingRepeats) {
  Arena arena;
  DeclarationList declarations(arena);
  AddDeclaration(declarations, prop::kColor, "red");
  AddDeclaration(declarations, prop::kWidth, "auto");
  AddDeclaration(declarations, prop::kColor, "blue");
  ASSERT_EQ(declarations.size(), 2u);
  EXPECT_EQ(declarations[0].value(), "red");
  EXPECT_EQ(declarations[1].value(), "blue");
}

}  // namespace
}  // namespace orv::css
