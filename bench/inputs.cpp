/*
 * Supplies the style sheets to be read, either from the corpus folder or composed from index
 * arithmetic and a small generator. Each generator function that draws at random starts its own
 * Pick from the same state, so its result depends on its size argument and not on earlier calls.
 * The order of the draws and the lengths of the option tables shape everything that follows them
 * in a text.
 */
#include "inputs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvbench {

std::vector<NamedText> loadCorpus() {
  const std::filesystem::path folder = std::filesystem::path(ORVCSS_SHARED_DIR) / "corpus";
  std::vector<NamedText> corpus;
  std::error_code error;
  // With an error code passed in, a missing folder gives an empty range instead of an exception,
  // and the corpus stays empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".css") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    corpus.push_back({entry.path().filename().string(),
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  // Directory order is unspecified, so sorting is what makes the order repeatable.
  std::sort(corpus.begin(), corpus.end(), [](const NamedText& a, const NamedText& b) { return a.name < b.name; });
  return corpus;
}

// Texts are never cut, so the result can exceed the target by up to one text and its line feed.
// Texts of 10 and 20 bytes with a target of 25 give 11 bytes, then 32, and the cycle stops there.
std::string concatenate(const std::vector<const NamedText*>& texts, std::size_t targetBytes) {
  std::string out;
  // Without texts the loop below would never grow the output and never end.
  if (texts.empty()) return out;
  out.reserve(targetBytes + texts.front()->text.size() + 1);
  while (out.size() < targetBytes) {
    for (const NamedText* text : texts) {
      out += text->text;
      out += '\n';
      if (out.size() >= targetBytes) break;
    }
  }
  return out;
}

std::string generateDistinctRules(std::size_t rules) {
  static constexpr std::array<const char*, 6> kElements = {"p", "h1", "h2", "li", "td", "span"};
  static constexpr std::array<const char*, 4> kFamilies = {"Arial", "'Times New Roman'", "Verdana", "monospace"};
  static constexpr std::array<const char*, 4> kAlignments = {"left", "right", "center", "justify"};
  std::string out;
  out.reserve(rules * 260);
  for (std::size_t i = 0; i < rules; ++i) {
    const std::string id = std::to_string(i);
    const std::string element = kElements[i % kElements.size()];
    char colour[8];
    // The multiplier is odd, so the low 24 bits differ for the first 2^24 indexes and each of
    // those rules has its own colour; index 1 gives #3779b1. The buffer holds exactly the hash
    // sign, six digits and the terminator.
    std::snprintf(colour, sizeof colour, "#%06zx", (i * 2654435761u) & 0xFFFFFF);
    // Rule 7 begins with .item-7, h1.item-7 > a:hover, so no two rules share a selector.
    out += ".item-" + id + ", " + element + ".item-" + id + " > a:hover {\n";
    out += "  color: " + std::string(colour) + ";\n";
    out += "  margin: " + std::to_string(i % 20) + "px 4px;\n";
    out += "  font: bold " + std::to_string(10 + i % 8) + "pt/1.5 " + kFamilies[i % kFamilies.size()] + ", serif;\n";
    if (i % 3 == 0) out += "  border-bottom: 1px solid #ccc;\n";
    out += "  text-align: " + std::string(kAlignments[i % kAlignments.size()]) + ";\n";
    out += "  padding: 2px " + std::to_string(i % 9) + "px;\n";
    out += "}\n";
  }
  return out;
}

namespace {

// A small deterministic generator, so that every build reads the same texts.
class Pick {
 public:
  // The bound must not be zero. The shift keeps the upper 31 bits, which are better mixed than the
  // low ones.
  std::size_t next(std::size_t below) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>(state_ >> 33) % below;
  }
  template <typename Array>
  const char* of(const Array& options) {
    return options[next(options.size())];
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

constexpr std::array<const char*, 12> kComponents = {"card",  "navbar", "modal",    "btn",     "alert", "badge",
                                                     "table", "form",   "dropdown", "tooltip", "tabs",  "list"};
constexpr std::array<const char*, 10> kParts = {"header", "body",  "footer", "title", "item",
                                                "link",   "image", "icon",   "text",  "group"};
constexpr std::array<const char*, 8> kStates = {":hover",   ":focus",  ":active",           ":first-child",
                                                "::before", "::after", ":not(:last-child)", ":disabled"};
// The entries carry no semicolon, because the callers append either a plain one or an !important
// mark.
constexpr std::array<const char*, 14> kDeclarations = {"color: #333",           "background-color: rgba(0, 0, 0, .05)",
                                                       "margin: 0 auto",        "padding: .5rem 1rem",
                                                       "font-size: 0.875rem",   "font-weight: 600",
                                                       "line-height: 1.5",      "border: 1px solid rgba(0,0,0,.125)",
                                                       "border-radius: .25rem", "display: flex",
                                                       "text-align: center",    "text-decoration: none",
                                                       "white-space: nowrap",   "vertical-align: middle"};

}  // namespace

std::string generateComponentSheet(std::size_t bytes) {
  Pick pick;
  std::string out;
  out.reserve(bytes + 512);
  out += "/*! components, generated */\n:root {\n  --primary: #0d6efd;\n  --gap: 1rem;\n}\n";
  // The size is tested between rounds only, so the last rule is completed and the sheet ends
  // slightly above the requested size.
  while (out.size() < bytes) {
    const std::string component = pick.of(kComponents);
    const std::string part = pick.of(kParts);
    // Now and then a media block of a few rules.
    std::size_t mediaRules = pick.next(12) == 0 ? 1 + pick.next(3) : 0;
    // The count includes the main rule below, so a value of 1 means a media block with that rule
    // alone.
    if (mediaRules != 0) out += "@media (min-width: 768px) {\n";
    out += "." + component + "-" + part;
    // The two optional selectors are drawn independently, which gives groups of one to three.
    if (pick.next(3) == 0) out += ",\n." + component + " > ." + part + pick.of(kStates);
    if (pick.next(4) == 0) out += ",\n." + component + "-" + part + pick.of(kStates);
    out += " {\n";
    // Two to seven declarations, drawn with repetition, so a property may occur twice in one rule.
    for (std::size_t n = 2 + pick.next(6); n > 0; --n) {
      out += "  ";
      out += pick.of(kDeclarations);
      out += pick.next(15) == 0 ? " !important;\n" : ";\n";
    }
    out += "}\n";
    // The main rule was the first of the block; a count of 3 adds two more here, with the suffixes
    // -2 and -1.
    while (mediaRules > 1) {
      out += "  ." + component + "-" + part + "-" + std::to_string(--mediaRules) + " { " + pick.of(kDeclarations) +
             "; }\n";
    }
    if (mediaRules != 0) out += "}\n";
    // This choice depends on the length so far and uses no draw, so it leaves the generator's
    // sequence alone.
    if (out.size() % 7 == 0) out += "/* " + component + " */\n";
  }
  return out;
}

std::string generateSelectorGroups(std::size_t rules) {
  Pick pick;
  std::string out;
  out.reserve(rules * 400);
  for (std::size_t i = 0; i < rules; ++i) {
    const std::string id = std::to_string(i);
    // Four to 23 selectors per rule. The rule's number is part of each, so groups of different
    // rules share none, though one may recur within its own group.
    for (std::size_t n = 4 + pick.next(20); n > 0; --n) {
      out += "." + std::string(pick.of(kComponents)) + "-" + id + " ." + pick.of(kParts);
      if (pick.next(2) == 0) out += pick.of(kStates);
      if (pick.next(5) == 0) out += " > a[href^=\"http\"]";
      // The last selector, at n = 1, opens the block instead of adding a comma.
      out += n > 1 ? ",\n" : " {\n";
    }
    for (std::size_t n = 1 + pick.next(3); n > 0; --n) {
      out += "  ";
      out += pick.of(kDeclarations);
      out += ";\n";
    }
    out += "}\n";
  }
  return out;
}

std::string generateUtilityClasses(std::size_t rules) {
  static constexpr std::array<const char*, 8> kSpacing = {"0",      ".25rem", ".5rem", "1rem",
                                                          "1.5rem", "3rem",   "auto",  "2px"};
  static constexpr std::array<const char*, 10> kColours = {"#ef4444", "#f97316", "#eab308", "#22c55e", "#06b6d4",
                                                           "#3b82f6", "#8b5cf6", "#ec4899", "#111827", "#fff"};
  // In the generated text each prefix ends in one backslash and a colon, the CSS escape that makes
  // the colon part of the class name.
  static constexpr std::array<const char*, 6> kPrefixes = {"", "sm\\:", "md\\:", "lg\\:", "hover\\:", "focus\\:"};
  Pick pick;
  std::string out;
  out.reserve(rules * 60);
  for (std::size_t i = 0; i < rules; ++i) {
    const std::string prefix = pick.of(kPrefixes);
    const std::string id = std::to_string(i);
    switch (pick.next(5)) {
      case 0:
        out += "." + prefix + "m-" + id + "{margin:" + pick.of(kSpacing) + "!important}\n";
        break;
      case 1:
        out += "." + prefix + "px-" + id + "{padding-left:" + pick.of(kSpacing) +
               ";padding-right:" + pick.of(kSpacing) + "}\n";
        break;
      case 2:
        out += "." + prefix + "text-c" + id + "{color:" + pick.of(kColours) + "}\n";
        break;
      case 3:
        // The hover prefix also gets the matching pseudo-class here, while the other kinds of rule
        // use it as a name only.
        out += "." + prefix + "bg-c" + id + (prefix == "hover\\:" ? ":hover" : "") +
               "{background-color:" + pick.of(kColours) + "}\n";
        break;
      default:
        // Both values cycle together, so the line height stays 2px above the font size: rule 31
        // gets 11px and 13px.
        out += "." + prefix + "fs-" + id + "{font-size:" + std::to_string(10 + i % 30) +
               "px;line-height:" + std::to_string(12 + i % 30) + "px}\n";
        break;
    }
  }
  return out;
}

// The names double as benchmark names, and the benchmark run skips rules-10000 by its name because
// it registers the same text itself.
std::vector<NamedText> generatedInputs() {
  return {{"rules-10000", generateDistinctRules(10'000)},
          {"components-30k", generateComponentSheet(30'000)},
          {"components-150k", generateComponentSheet(150'000)},
          {"selector-groups-500", generateSelectorGroups(500)},
          {"utility-classes-5000", generateUtilityClasses(5'000)}};
}

}  // namespace orvbench
