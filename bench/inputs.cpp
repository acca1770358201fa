#include "inputs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvbench {

std::vector<NamedText> loadCorpus() {
  const std::filesystem::path folder = std::filesystem::path(ORVCSS_SHARED_DIR) / "corpus";
  std::vector<NamedText> corpus;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".css") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    corpus.push_back({entry.path().filename().string(),
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  std::sort(corpus.begin(), corpus.end(), [](const NamedText& a, const NamedText& b) { return a.name < b.name; });
  return corpus;
}

std::string concatenate(const std::vector<const NamedText*>& texts, std::size_t targetBytes) {
  std::string out;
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
    std::snprintf(colour, sizeof colour, "#%06zx", (i * 2654435761u) & 0xFFFFFF);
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

std::vector<NamedText> generatedInputs() { return {{"rules-10000", generateDistinctRules(10'000)}}; }

}  // namespace orvbench
