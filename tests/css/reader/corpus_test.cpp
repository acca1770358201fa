// Real-world style sheets, and every prefix of a text with every construct, through the whole reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "css/reader/parse_stylesheet.h"
#include "describe.h"
#include "support/shared_files.h"

namespace orv::css {
namespace {

const std::filesystem::path& kCorpus = orvtest::kSharedCorpus;

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An allocation of exactly the text and its NUL, so that a read past the end is caught.
std::unique_ptr<char[]> ExactCopy(std::string_view text) {
  auto copy = std::make_unique<char[]>(text.size() + 1);
  text.copy(copy.get(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// A comma outside brackets, parentheses and quotes, which would have separated two selectors.
bool hasSeparatingComma(std::string_view selector) {
  // Parentheses and brackets are counted apart, and neither counts inside quotes.
  int parentheses = 0;
  int brackets = 0;
  char quote = 0;
  for (std::size_t i = 0; i < selector.size(); ++i) {
    const char c = selector[i];
    if (quote != 0) {
      // Steps over the escaped character, so that an escaped quote does not end the quoted part.
      if (c == '\\') ++i;
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == ')') {
      // The depth stops at zero. In "a),b" the stray parenthesis leaves it at 0 and the comma
      // still counts; at -1 the comma would be missed.
      parentheses = std::max(0, parentheses + (c == '(' ? 1 : -1));
    } else if (c == '[' || c == ']') {
      brackets = std::max(0, brackets + (c == '[' ? 1 : -1));
    } else if (c == ',' && parentheses == 0 && brackets == 0) {
      return true;
    }
  }
  // A quote or bracket left open hides every comma after it, so such a selector passes.
  return false;
}

// What the reader promises about everything it builds.
void ExpectWellFormed(const Stylesheet& stylesheet, const std::string& context) {
  // The cast matters where char is signed: bytes of 128 and more, as in UTF-8 text, would be
  // negative there and count as control characters.
  const auto hasControl = [](std::string_view text) {
    for (const char c : text) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
    }
    return false;
  };
  // A failed ASSERT leaves only this helper, so the calling test goes on to its next text. The
  // context tells which text failed.
  for (const Rule& rule : stylesheet.rules()) {
    for (const Selector& selector : rule.selectors) {
      ASSERT_FALSE(hasControl(selector.text())) << context;
      ASSERT_FALSE(hasSeparatingComma(selector.text())) << context << ": " << selector.text();
    }
    for (const Declaration& declaration : rule.declarations) {
      // The factory accepts unknown property ids, but the reader may only produce ones that have a
      // name.
      ASSERT_TRUE(PropertyNameOf(declaration.propertyId()).has_value()) << context;
      const std::string_view value = declaration.value();
      ASSERT_FALSE(hasControl(value)) << context;
      // Emptiness is tested first because back() must not be called on an empty view.
      ASSERT_TRUE(value.empty() || value.back() != ' ') << context;
    }
  }
}

TEST(Corpus, RealStyleSheetsParse) {
  ORVTEST_NEED_DIRECTORY(kCorpus);
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    // Only files directly in the directory are read, and those with another extension are passed
    // over.
    if (entry.path().extension() != ".css") continue;
    const std::string text = ReadFile(entry.path());
    const auto copy = ExactCopy(text);
    Stylesheet stylesheet;
    // The reader returns 0 for success, which real sheets must give along with at least one rule.
    ASSERT_EQ(ParseStyleSheet(copy.get(), stylesheet), 0) << entry.path();
    EXPECT_FALSE(stylesheet.isEmpty()) << entry.path();
    ExpectWellFormed(stylesheet, entry.path().string());
  }
}

TEST(Reader, EveryPrefixParses) {
  // Every construct the reader knows, so that each can be cut off at every byte.
  const std::string text =
      "<!-- @charset \"UTF-8\";\n@import url(a.css);}\n/* comment */ td ,\tth > p.note, #id {\n"
      "  margin: 1pt 2pt 3pt; border: 1px solid rgb(1, 2, 3); border-top: thick dotted #f00;\n"
      "  font: italic bold 12pt/14pt 'Times New Roman', serif; font-family: \"Courier New\", mono;\n"
      "  list-style: square inside; background: #fff url(x.png); text-decoration: underline;\n"
      "  color: red !important; COLOR: Blue; x:y:z; ;\n}\n"
      "@media print { p { color: red } h1 { color: blue } }\n"
      "a/*/b*/c { padding: 0pt } p{/* x */} q{ } -->";
  // Starts at one byte and ends with the whole text, so the cut falls once after every byte,
  // including inside comments, strings, url() and the escape-like markers.
  for (std::size_t length = 1; length <= text.size(); ++length) {
    // Each prefix gets its own allocation, ending right after its NUL; a cut in the full text
    // would leave readable bytes behind it.
    const auto copy = ExactCopy(std::string_view(text).substr(0, length));
    // A new sheet each time keeps rules of shorter prefixes out of the check.
    Stylesheet stylesheet;
    ASSERT_EQ(ParseStyleSheet(copy.get(), stylesheet), 0) << "prefix " << length;
    ExpectWellFormed(stylesheet, "prefix " + std::to_string(length));
  }
}

}  // namespace
}  // namespace orv::css
