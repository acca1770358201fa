// The preview page of orvcss: the samples, drawn in headless Chromium, show the font size,
// weight, style, colour and alignment of their records, as `orvcss import --json` lists
// them; the page fits a laptop screen in both colour schemes; text from the input stays
// text; declarations are marked kept or dropped; a document's styles get their exported rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/shared_files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Both paths are compiled in as macros. The tool runs with the source directory as its working
// directory, so inputs such as examples/report.css are relative to it.
const fs::path kSource = ORVCSS_SOURCE_DIR;
const fs::path kTool = ORVCSS_TOOL;

// Within single quotes the shell gives no character a meaning but the closing quote. A quote in
// the text therefore ends the quoting, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A file that cannot be opened reads as empty text, so callers see missing content and no
// exception.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a later command reads it.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs a shell command line; its exit status.
int run(const std::string& command) {
  // std::system returns a packed wait status. A shell that did not exit normally gives -1, which
  // the callers, comparing with 0, take as failure.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Chromium as ORVCSS_CHROMIUM names it, or the first of Debian's names on the path.
std::optional<std::string> findChromium() {
  // The named browser is taken as it is, without a look whether it exists: a wrong name fails in
  // probe() and does not skip the tests.
  if (const char* named = std::getenv("ORVCSS_CHROMIUM")) return std::string(named);
  for (const char* name : {"chromium", "chromium-browser"}) {
    if (run(std::string("command -v ") + name + " >/dev/null 2>&1") == 0) return std::string(name);
  }
  return std::nullopt;
}

// A directory of its own for each object, removed with everything in it when the object ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "orvcss-preview-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string that ends with them; the
    // string then holds the name of the new directory.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing; an exception leaving the
    // destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The tool's standard output; the test fails when it exits with another status.
std::string tool(const std::string& arguments, const fs::path& work) {
  const fs::path out = work / "tool.out";
  // The change of directory happens in the child shell only, so the test process stays where it
  // was. Paths to the output are quoted and lie in the work directory.
  const int status = run("cd " + shellQuoted(kSource.string()) + " && " + shellQuoted(kTool.string()) + " " +
                         arguments + " > " + shellQuoted(out.string()));
  EXPECT_EQ(status, 0) << "orvcss " << arguments;
  // The next call with the same work directory overwrites tool.out, so the text is handed back as
  // a copy.
  return readText(out);
}

// Returns the page as text, since the next preview in the same work directory overwrites the file.
// A relative input is looked up from the source directory.
std::string previewOf(const std::string& input, const fs::path& work) {
  const fs::path page = work / "preview.html";
  tool("preview " + shellQuoted(input) + " -o " + shellQuoted(page.string()), work);
  return readText(page);
}

// Written into a copy of the page: what the browser computed, as JSON in a <pre>.
constexpr const char* kProbe = R"js(<script>
(() => {
  const style = (el) => getComputedStyle(el);
  const samples = [...document.querySelectorAll('[data-record]')].map((el) => ({
    record: Number(el.dataset.record), fontSize: style(el).fontSize, fontWeight: style(el).fontWeight,
    fontStyle: style(el).fontStyle, color: style(el).color, textAlign: style(el).textAlign,
    fontFamily: style(el).fontFamily }));
  const root = document.documentElement;
  const page = { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth,
    background: style(document.body).backgroundColor,
    paper: style(document.querySelector('.paper')).backgroundColor,
    names: [...document.querySelectorAll('.card h2')].map((h) => h.textContent),
    texts: [...document.querySelectorAll('.card')].map((c) => [...c.querySelectorAll('pre.css')].map((p) => p.textContent)),
    foreign: document.querySelectorAll('img, i, b, script:not(.probe-script), iframe, object').length };
  const out = document.createElement('pre');
  out.id = 'orvcss-probe';
  out.textContent = JSON.stringify({ samples, page });
  document.body.append(out);
})();
</script>)js";

struct Scheme {
  bool dark = false;
};

std::string unescapedHtml(std::string text) {
  // The ampersand comes last: "&amp;lt;" stands for the text "&lt;" and would wrongly end as "<"
  // if its ampersand were restored first.
  static const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    // The search goes on behind the restored character, so "&amp;amp;" becomes "&amp;" and is not
    // reduced a second time.
    for (std::size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at + 1)) {
      text.replace(at, std::strlen(reference), character);
    }
  }
  return text;
}

// Draws a copy of the page with the probe in headless Chromium, 1280 pixels wide (a laptop
// screen), and returns what the probe found.
Json probe(const std::string& chromium, const std::string& page, const fs::path& work, Scheme scheme = {}) {
  std::string copy = page;
  // The last closing tag is taken, so the script goes behind the page's content and finds the
  // cards already in place.
  const std::size_t end = copy.rfind("</body>");
  EXPECT_NE(end, std::string::npos) << "the page has no </body>";
  std::string script = kProbe;
  // The class lets the probe leave its own script out when it counts foreign elements.
  script.insert(std::strlen("<script"), " class=\"probe-script\"");
  copy.insert(end == std::string::npos ? copy.size() : end, script);
  const fs::path file = work / (scheme.dark ? "probe-dark.html" : "probe.html");
  writeText(file, copy);
  // Each scheme has its own profile directory, so the light and the dark run share no browser
  // state.
  const fs::path profile = work / (scheme.dark ? "profile-dark" : "profile");
  const fs::path dom = work / "dom.html";
  // A browser that hangs is stopped after 120 seconds, and the status of timeout is then not 0,
  // which fails the check below.
  std::string command = "timeout 120 " + shellQuoted(chromium) +
                        " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --window-size=1280,800 --user-data-dir=" +
                        shellQuoted(profile.string());
  if (geteuid() == 0) command += " --no-sandbox";  // Chromium's sandbox refuses to run as root
  if (scheme.dark) command += " --force-dark-mode";
  // The browser prints the document as it stands after the scripts have run, so the element the
  // probe appended is part of the output.
  command += " --dump-dom " + shellQuoted("file://" + file.string()) + " > " + shellQuoted(dom.string()) + " 2> " +
             shellQuoted((work / "chromium.log").string());
  EXPECT_EQ(run(command), 0) << command << "\n" << readText(work / "chromium.log");
  const std::string text = readText(dom);
  // The script's own source is in the output too, but it sets the id in another form, so this
  // search finds only the element.
  const std::string open = "<pre id=\"orvcss-probe\">";
  const std::size_t begin = text.find(open);
  // If the opening tag was not found, the search starts at npos and fails as well, so both cases
  // end in the branch below.
  const std::size_t close = text.find("</pre>", begin);
  if (begin == std::string::npos || close == std::string::npos) {
    ADD_FAILURE() << "the probe left no result; Chromium said:\n" << readText(work / "chromium.log");
    // The failure is already recorded; the empty object tells the caller that there is nothing to
    // compare.
    return Json::object();
  }
  // The browser escapes text when it prints the document, so the references are turned back before
  // the JSON is parsed.
  return Json::parse(unescapedHtml(text.substr(begin + open.size(), close - begin - open.size())));
}

// What the record dump says a sample must compute to.
struct Expected {
  double fontSizePx = 16;  // the paper's 12pt
  std::string fontWeight = "400", fontStyle = "normal", textAlign = "left";
  std::vector<double> color = {0, 0, 0};  // automatic: the paper's black ink
};

// Makes a list of entries searchable by the name under the key; of entries with the same name the
// last one stays.
std::map<std::string, Json> valuesOf(const Json& list, const char* key) {
  std::map<std::string, Json> out;
  for (const Json& entry : list) out[entry.at(key).get<std::string>()] = entry;
  return out;
}

// Starts from the defaults of the paper and replaces a value only where the record carries one,
// working from the record alone and not from the page.
Expected expectedOf(const Json& record) {
  Expected e;
  const auto fields = valuesOf(record.at("fields"), "field");
  // An absent field gives nullopt, which keeps it apart from a field that is present with the
  // value 0.
  auto field = [&](const char* name) -> std::optional<std::int64_t> {
    const auto found = fields.find(name);
    if (found == fields.end()) return std::nullopt;
    return found->second.at("value").get<std::int64_t>();
  };
  // The height is in twentieths of a point, its sign is ignored, and a point is 96/72 of a pixel:
  // 400 is 20pt, or about 26.67px. Zero keeps the default.
  if (auto height = field("fontHeight"); height && *height != 0) e.fontSizePx = std::abs(*height) / 20.0 * 96 / 72;
  std::optional<double> alpha;
  for (const Json& item : record.at("items")) {
    const auto kind = item.at("itemKind").get<int>();
    // Scales the size found so far, so this must come after the height: with the default of 16px a
    // value of 150 gives 24px.
    if (kind == 2) e.fontSizePx *= item.at("value").get<double>() / 100.0;  // hundredths of an em, or percent
    if (kind == 24) alpha = item.at("value").get<double>() / 255.0;
  }
  if (auto weight = field("fontWeight"); weight && *weight != 0) e.fontWeight = std::to_string(*weight);
  if (auto italic = field("italic")) e.fontStyle = *italic ? "italic" : "normal";
  const auto back = field("backColor");
  // Either of these two values counts as no back colour. Where there is a real one, the alpha is
  // not expected on the text colour.
  const bool hasBack = back && *back != 0x50000000 && *back != 0x80000000;
  if (auto color = field("textColor"); color && *color != 0x40000000) {
    // Red is in the lowest byte, then green, then blue: 0x0000FF gives 255, 0, 0.
    e.color = {double(*color & 0xFF), double((*color >> 8) & 0xFF), double((*color >> 16) & 0xFF)};
    // The alpha becomes a fourth number, as in the browser's rgba(); without it the list has the
    // three numbers of rgb().
    if (alpha && !hasBack) e.color.push_back(*alpha);
  }
  // Bit 0 of the mask says whether the record sets its alignment. Without it the flags are ignored
  // and "left" stays.
  const bool aligned = record.at("paraAttrMask").get<std::uint32_t>() & 0x1;
  if (auto flags = field("paraFlags"); flags && aligned) {
    static const char* alignments[] = {"left", "right", "center", "justify"};
    // Bits 14 and 15 choose the name: 0x8000 shifted by 14 is 2, "center". The mask of 3 keeps the
    // index within the four names.
    e.textAlign = alignments[(*flags >> 14) & 3];
  }
  return e;
}

// "rgb(1, 2, 3)" or "rgba(1, 2, 3, 0.5)" as its numbers.
std::vector<double> colorNumbers(const std::string& text) {
  std::vector<double> out;
  // Matches runs of digits and dots, so the letters, brackets and commas around them fall away.
  // Being static, the pattern is built once.
  static const std::regex number(R"([0-9.]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    out.push_back(std::stod(it->str()));
  }
  return out;
}

// Compares the browser's samples with the records in both directions: each record of kind 1 or 2
// must have a sample that matches it, and a record of another kind must have none. Samples are
// found by the record number the page gives them, not by their order.
void expectSamplesMatch(const Json& probed, const Json& records, const std::string& input) {
  std::map<std::size_t, Json> samples;
  for (const Json& sample : probed.at("samples")) samples[sample.at("record").get<std::size_t>()] = sample;
  std::size_t styles = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Json& record = records[i];
    const int kind = record.at("styleKind").get<int>();
    const std::string where = input + ", record " + std::to_string(i) + " " + record.at("name").get<std::string>();
    if (kind != 1 && kind != 2) {
      EXPECT_FALSE(samples.count(i)) << where << ": a record of kind " << kind << " has a sample";
      continue;
    }
    ++styles;
    // Asked with count() before samples[i] is used: indexing a missing key would add an empty
    // entry and spoil the total at the end.
    ASSERT_TRUE(samples.count(i)) << where << ": no sample";
    const Json& got = samples[i];
    const Expected e = expectedOf(record);
    // std::stod stops at the unit, so "16px" reads as 16.
    const double size = std::stod(got.at("fontSize").get<std::string>());
    EXPECT_NEAR(size, e.fontSizePx, 0.01) << where << ": font size";
    EXPECT_EQ(got.at("fontWeight"), e.fontWeight) << where << ": font weight";
    EXPECT_EQ(got.at("fontStyle"), e.fontStyle) << where << ": font style";
    const std::vector<double> color = colorNumbers(got.at("color").get<std::string>());
    // The loop below indexes both lists, so they must be equally long. This also catches an alpha
    // on one side only.
    ASSERT_EQ(color.size(), e.color.size()) << where << ": colour " << got.at("color");
    for (std::size_t c = 0; c < color.size(); ++c) {
      // Rounding an alpha to two decimals moves it by at most 0.005: 128/255 is 0.50196 and may
      // read 0.5. For the whole numbers of the other channels the tolerance still means equal.
      EXPECT_NEAR(color[c], e.color[c], 0.005) << where << ": colour";
    }
    if (kind == 1) {
      EXPECT_EQ(got.at("textAlign"), e.textAlign) << where << ": text alignment";
    }
  }
  // Catches samples whose number lies beyond the last record, which the loop does not look at.
  EXPECT_EQ(samples.size(), styles) << input << ": samples for records that are no style";
}

// Gives a test the browser and a work directory of its own. A skip in SetUp keeps the test body
// from running, so the body can rely on chromium_ being set.
class PreviewInBrowser : public testing::Test {
 protected:
  void SetUp() override {
    const auto found = findChromium();
    if (!found) GTEST_SKIP() << "chromium is not installed (apt-get install chromium); the page is not drawn";
    chromium_ = *found;
  }
  std::string chromium_;
  TempDir work_;
};

TEST_F(PreviewInBrowser, SamplesComputeTheValuesOfTheirRecords) {
  // Each row: the input of the preview, and the style sheet whose import gives its records.
  const std::pair<const char*, const char*> rows[] = {
      {"examples/report.css", "examples/report.css"},
      {"examples/manuscript.css", "examples/manuscript.css"},
      {"examples/letter.css", "examples/letter.css"},
      {"examples/report.document.bin", "examples/report.css"},  // packed from the records of report.css
  };
  for (const auto& [input, sheet] : rows) {
    // The place of a record in this list is the number its sample carries on the page, so the list
    // must not be sorted or filtered.
    const Json records = Json::parse(tool("import --json " + std::string(sheet), work_.path())).at("records");
    const Json probed = probe(chromium_, previewOf(input, work_.path()), work_.path());
    // probe() has already recorded the failure, and reading "page" from the empty object would
    // throw and lose the remaining rows.
    if (probed.empty()) continue;
    // Every record has a card with its name, including those that are no style and so have no
    // sample.
    EXPECT_EQ(probed.at("page").at("names").size(), records.size()) << input << ": one card per record";
    expectSamplesMatch(probed, records, input);
  }
}

TEST_F(PreviewInBrowser, PageFitsALaptopScreenInBothColourSchemes) {
  const std::string page = previewOf("examples/manuscript.css", work_.path());
  const Json light = probe(chromium_, page, work_.path());
  const Json dark = probe(chromium_, page, work_.path(), Scheme{true});
  ASSERT_FALSE(light.empty());
  ASSERT_FALSE(dark.empty());
  for (const Json* probed : {&light, &dark}) {
    const Json& p = probed->at("page");
    // Content wider than the window makes scrollWidth larger than clientWidth.
    EXPECT_LE(p.at("scrollWidth").get<int>(), p.at("clientWidth").get<int>()) << "the page scrolls sideways";
  }
  // Had the dark switch no effect, both runs would draw the same page and the comparisons below
  // would prove nothing.
  EXPECT_NE(light.at("page").at("background"), dark.at("page").at("background")) << "the page ignores the scheme";
  // The samples are on light paper in both schemes, in the colours of their records.
  for (const Json* probed : {&light, &dark}) {
    const std::vector<double> paper = colorNumbers(probed->at("page").at("paper").get<std::string>());
    ASSERT_GE(paper.size(), 3u);
    // The three channels must add up to more than 690, an average above 230; pure white gives 765.
    EXPECT_GT(paper[0] + paper[1] + paper[2], 3 * 230.0) << "the paper is not light";
  }
  EXPECT_EQ(light.at("samples"), dark.at("samples"));
}

TEST_F(PreviewInBrowser, TextFromTheInputStaysText) {
  // A selector and values holding markup, quotes and character references.
  const fs::path sheet = work_.path() / "markup.css";
  writeText(sheet,
            "p.x<img src=x>&lt<b>\"q\" { color: red; font-family: 'A\"B'; }\n"
            "q</pre><script>x</script> { font-style: italic }\n");
  const Json probed = probe(chromium_, previewOf(sheet.string(), work_.path()), work_.path());
  ASSERT_FALSE(probed.empty());
  const Json& page = probed.at("page");
  // The probe counts img, i, b, iframe, object and scripts other than its own, so the page itself
  // may use none of these elements, not even for decoration.
  EXPECT_EQ(page.at("foreign"), 0) << "markup from the input became elements";
  ASSERT_EQ(page.at("names").size(), 2u);
  // The names are read as text content, so they must equal the selector to the letter. The "&lt"
  // without a semicolon matters here: put into the page unescaped, a browser would still read it
  // as "<".
  EXPECT_EQ(page.at("names")[0], "p.x<img src=x>&lt<b>\"q\"");
  EXPECT_EQ(page.at("names")[1], "q</pre><script>x</script>");
  // A rule is shown as the reader read it, a declaration a line.
  EXPECT_EQ(page.at("texts")[1][0], "q</pre><script>x</script> {\n  font-style: italic;\n}");
  // The quote in the face name neither ends the font-family value nor the style attribute.
  const Json& sample = probed.at("samples")[0];
  // The browser writes the computed family as a CSS string, with a backslash before the inner
  // quote, so the name A"B is looked for as A\"B.
  EXPECT_NE(sample.at("fontFamily").get<std::string>().find("A\\\"B"), std::string::npos) << sample.at("fontFamily");
  EXPECT_EQ(sample.at("color"), "rgb(255, 0, 0)");
}

// ---- the page's text, read without a browser ----------------------------------------------

// The texts the cards mark with the class, in page order, as they read.
std::vector<std::string> marked(const std::string& html, const std::string& element, const std::string& cssClass) {
  // If the page has no <main>, substr throws and the test fails there.
  const std::string page = html.substr(html.find("<main>"));  // after the legend's examples
  std::vector<std::string> out;
  // Other attributes may follow the class, such as the title that gives a reason, but the class
  // has to come first. The text runs to the next tag, so an element with others inside it does not
  // match.
  const std::regex pattern("<" + element + " class=\"" + cssClass + "\"[^>]*>([^<]*)</" + element + ">");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it) {
    out.push_back(unescapedHtml((*it)[1].str()));
  }
  return out;
}

TEST(PreviewPage, MarksDeclarationsTheRecordDoesNotCarryAsDropped) {
  TempDir work;
  const fs::path sheet = work.path() / "marks.css";
  writeText(sheet,
            "/* kept, dropped by validation, unknown to the import, not a declaration */\n"
            ".mix { color: red; margin: 12; text-transform: uppercase; list-style: square inside; stray }\n"
            "p.frame { border-left: 1pt solid blue; font: bold 10pt Arial; }\n"
            // A cell takes its borders and padding into its cell block, and has no first-line indent.
            "td.c { border-bottom: 1pt solid; padding: 2pt; text-indent: 2em; }\n"
            "h2, h3 { font-size: 12pt }\n"
            "h3 { font-style: italic; font-variant: small-caps }\n");
  const std::string page = previewOf(sheet.string(), work.path());
  // Both lists are in page order, card by card. The stray word, although no declaration, is shown
  // with a semicolon like the rest.
  const std::vector<std::string> dropped = {"margin: 12;", "text-transform: uppercase;", "stray;", "text-indent: 2em;",
                                            "font-variant: small-caps;"};
  // The font size is listed twice because the rule for h2 and h3 gives two records, and the card
  // of each shows it.
  const std::vector<std::string> kept = {"color: red;",
                                         "list-style: square inside;",
                                         "border-left: 1pt solid blue;",
                                         "font: bold 10pt Arial;",
                                         "border-bottom: 1pt solid;",
                                         "padding: 2pt;",
                                         "font-size: 12pt;",
                                         "font-size: 12pt;",
                                         "font-style: italic;"};
  // The lists are compared whole, so a mark too many, a missing one or a change of order fails as
  // well.
  EXPECT_EQ(marked(page, "del", "dropped"), dropped);
  EXPECT_EQ(marked(page, "span", "kept"), kept);
}

// A dropped declaration says why, as import --explain does.
TEST(PreviewPage, DroppedDeclarationsSayWhy) {
  TempDir work;
  const fs::path sheet = work.path() / "why.css";
  // Both rules name the same selector, so the later blue wins and red is dropped though it is
  // valid.
  writeText(sheet, "p.o { color: red; zoom: 2; font-weight: heavy } p.o { color: blue }\n");
  const std::string page = previewOf(sheet.string(), work.path());
  for (const char* mark : {"<del class=\"dropped\" title=\"overridden by a later declaration\">color: red;</del>",
                           "<del class=\"dropped\" title=\"unknown property\">zoom: 2;</del>",
                           "<del class=\"dropped\" title=\"refused by validation\">font-weight: heavy;</del>",
                           "<span class=\"kept\">color: blue;</span>"}) {
    // The marks are compared as exact markup: a change of a reason's wording or of the order of
    // attributes on the page has to be made here too.
    EXPECT_NE(page.find(mark), std::string::npos) << mark;
  }
}

// The filter's reader, which the tool reads the text with: on real-world style sheets every
// record finds the rules that name it.
TEST(PreviewPage, EveryRecordOfTheCorpusFindsItsSourceRules) {
  const fs::path& corpus = orvtest::kSharedCorpus;
  ORVTEST_NEED_DIRECTORY(corpus);
  TempDir work;
  std::size_t sheets = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    if (entry.path().extension() != ".css") continue;
    ++sheets;
    const std::string page = previewOf(entry.path().string(), work.path());
    EXPECT_NE(page.find("<article class=\"card\""), std::string::npos) << entry.path() << ": no card";
    // This is the sentence the page shows for a record without a rule. If its wording changes,
    // this line must follow, or the check no longer looks for anything.
    EXPECT_EQ(page.find("No rule of the source text was found"), std::string::npos) << entry.path();
  }
  // A directory without style sheets would otherwise pass with nothing checked.
  EXPECT_GT(sheets, 0u);
}

TEST(PreviewPage, DocumentStylesGetTheRulesExportWroteForThem) {
  TempDir work;
  const fs::path sheet = work.path() / "styles.css";
  // [NORMAL] is passed over by export; .quiet is a character style without character
  // attributes, which gives no rule; "span b" is exported as span_b.
  writeText(sheet,
            "[NORMAL] { font-size: 10pt }\n"
            "h1 { font-size: 20pt }\n"
            ".quiet { display: inline; margin-left: 1pt }\n"
            "span b { display: inline; color: red }\n"
            "p { text-align: center }\n");
  const fs::path records = work.path() / "styles.bin", document = work.path() / "document.bin";
  // The sheet becomes records and the records a document, which is what the preview then reads;
  // each step needs the file of the one before.
  tool("import " + shellQuoted(sheet.string()) + " -o " + shellQuoted(records.string()), work.path());
  tool("pack " + shellQuoted(records.string()) + " -o " + shellQuoted(document.string()), work.path());
  const std::string page = previewOf(document.string(), work.path());
  // A dot does not match line ends in this regular expression syntax, so [\s\S] stands for any
  // character. The lazy *? stops at the first closing tag and keeps the cards apart.
  const std::regex card(R"(<article class="card"[^>]*>[\s\S]*?</article>)");
  std::vector<std::string> cards;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), card); it != std::sregex_iterator(); ++it) {
    cards.push_back(it->str());
  }
  ASSERT_EQ(cards.size(), 5u);
  // The text of a card's first rule, or an empty string when the card shows none, which is how the
  // checks below tell that export wrote nothing.
  auto rule = [](const std::string& c) {
    std::smatch m;
    const bool found = std::regex_search(c, m, std::regex(R"(<pre class="css">([^<]*)</pre>)"));
    return found ? unescapedHtml(m[1].str()) : std::string();
  };
  EXPECT_EQ(rule(cards[0]), "");
  EXPECT_NE(cards[0].find("first style named [NORMAL]"), std::string::npos);
  // rfind with position 0 looks at the start of the text only, so this checks how the rule begins
  // and leaves the declarations after it open.
  EXPECT_EQ(rule(cards[1]).rfind("h1 {\r\n\ttext-align: left;", 0), 0u) << rule(cards[1]);
  EXPECT_EQ(rule(cards[2]), "");
  EXPECT_NE(cards[2].find("Export wrote no rule"), std::string::npos);
  // Compared whole: the keyword red comes back as #FF0000, display is not written, and lines end
  // with a carriage return and a line feed.
  EXPECT_EQ(rule(cards[3]), "span_b {\r\n\tcolor: #FF0000;\r\n}\r\n");
  EXPECT_EQ(rule(cards[4]).rfind("p {\r\n\ttext-align: center;", 0), 0u) << rule(cards[4]);
}

}  // namespace
