// Prints a hash of every result the filter gives on a fixed set of inputs: the import of each
// corpus file (as 8-bit text and as UTF-16), of the generated inputs, of the examples and of
// every style sheet under tests/, each also lowered and imported modern; the export of generated documents and of the
// examples' document; and the export of each corpus import packed into a document. Two builds give the same lines
// exactly when their results are the same bytes; `diff` the outputs of both.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "documents.h"
#include "hostblocks/document_writer.h"
#include "hostblocks/record_block.h"
#include "hostformat/style_record.h"
#include "inputs.h"
#include "orvcss/host_posix.h"
#include "orvcss/orvcss.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint64_t Fnv1a(const void* data, std::size_t size) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The bytes of a host block, freed afterwards.
Bytes TakeBlock(void* block, std::size_t size) {
  const auto* base = static_cast<const std::uint8_t*>(OrvHost_GlobalLock(block));
  Bytes bytes(base, base + size);
  OrvHost_GlobalUnlock(block);
  OrvHost_GlobalFree(block);
  return bytes;
}

int ImportBytes(const std::string& text, Bytes& records, bool modern = false) {
  void* block = nullptr;
  const auto import = modern ? Orv_ImportModern : Orv_Import;
  const int code = import(nullptr, nullptr, text.c_str(), &block, nullptr, nullptr);
  records = code == ORV_OK ? TakeBlock(block, OrvHost_GlobalSize(block)) : Bytes();
  return code;
}

// The block of the lowered text, as the call gives it.
int LowerBytes(const std::string& text, Bytes& lowered) {
  void* block = nullptr;
  const int code = Orv_LowerCss(text.c_str(), &block);
  lowered = code == ORV_OK ? TakeBlock(block, OrvHost_GlobalSize(block)) : Bytes();
  return code;
}

int ExportBytes(const Bytes& document, Bytes& text) {
  void* handle = OrvHost_GlobalAlloc(document.size());
  std::copy(document.begin(), document.end(), static_cast<std::uint8_t*>(OrvHost_GlobalLock(handle)));
  OrvHost_GlobalUnlock(handle);
  void* block = nullptr;
  unsigned int written = 0;
  const int code = Orv_Export(handle, ORVHOST_INVALID_FILE, &block, nullptr, &written);
  OrvHost_GlobalFree(handle);
  text = code == ORV_OK ? TakeBlock(block, written) : Bytes();
  return code;
}

void Print(const char* call, const std::string& name, int code, const Bytes& result) {
  std::printf("%s %s %d %zu %016llx\n", call, name.c_str(), code, result.size(),
              static_cast<unsigned long long>(Fnv1a(result.data(), result.size())));
}

// Whether export takes the name: none of the characters it refuses, nothing beyond ASCII.
bool ExportableName(const std::u16string& name) {
  return std::none_of(name.begin(), name.end(), [](char16_t unit) {
    return unit >= 0x80 || std::u16string_view(u"#{}/@\\").find(unit) != std::u16string_view::npos;
  });
}

// The records of a block whose names export takes, packed into a document as they are.
Bytes PackRecords(const Bytes& block) {
  const orv::ByteView bytes(block.data(), block.size());
  std::vector<orv::ByteView> records;
  for (const auto& record : orv::recordblock::parse(bytes).records)
    if (ExportableName(record.name))
      records.push_back(bytes.slice(record.offset, record.header.u32(orv::record::kRecordSize)));
  if (records.empty()) return {};
  return orv::document::packDocument(records);
}

// Every byte widened to one UTF-16 unit, after a byte-order mark.
std::string Utf16Of(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (const char c : text) wide += {c, '\0'};
  return wide + std::string(2, '\0');
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void HashImport(const std::string& name, const std::string& text, bool roundTrip) {
  Bytes records;
  Bytes lowered;
  Print("lower", name, LowerBytes(text, lowered), lowered);
  Print("import-modern", name, ImportBytes(text, records, true), records);
  const int code = ImportBytes(text, records);
  Print("import", name, code, records);
  if (!roundTrip || code != ORV_OK) return;
  Bytes css;
  const int exported = ExportBytes(PackRecords(records), css);
  Print("roundtrip", name, exported, css);
}

// The corpus file cut off at evenly spaced places, and with bytes changed at random (from a
// fixed seed), so that the hashes also cover unclosed blocks, comments and broken values.
void HashDamaged(const orvbench::NamedText& file) {
  constexpr std::size_t kVariants = 32;
  std::uint64_t cuts = 0;
  std::uint64_t changes = 0;
  std::uint64_t lowered = 0;
  std::uint64_t random = 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 1; i <= kVariants; ++i) {
    Bytes records;
    const int cutCode = ImportBytes(file.text.substr(0, file.text.size() * i / (kVariants + 1)), records);
    cuts = cuts * 31 + Fnv1a(records.data(), records.size()) + static_cast<std::uint64_t>(cutCode);
    std::string changed = file.text;
    for (std::size_t n = 0; n < 64 && !changed.empty(); ++n) {
      random = random * 6364136223846793005ull + 1442695040888963407ull;
      changed[(random >> 16) % changed.size()] = static_cast<char>("{};:@/*\"\n #,.>-("[(random >> 48) % 16]);
    }
    const int changeCode = ImportBytes(changed, records);
    changes = changes * 31 + Fnv1a(records.data(), records.size()) + static_cast<std::uint64_t>(changeCode);
    const int lowerCode = LowerBytes(changed, records);
    lowered = lowered * 31 + Fnv1a(records.data(), records.size()) + static_cast<std::uint64_t>(lowerCode);
  }
  std::printf("import-cuts %s %016llx\nimport-changes %s %016llx\nlower-changes %s %016llx\n", file.name.c_str(),
              static_cast<unsigned long long>(cuts), file.name.c_str(), static_cast<unsigned long long>(changes),
              file.name.c_str(), static_cast<unsigned long long>(lowered));
}

}  // namespace

int main() {
  const auto corpus = orvbench::loadCorpus();
  std::vector<const orvbench::NamedText*> all;
  for (const auto& file : corpus) {
    HashImport(file.name, file.text, true);
    HashImport(file.name + ":utf16", Utf16Of(file.text), false);
    HashDamaged(file);
    all.push_back(&file);
  }
  if (!all.empty()) HashImport("concatenation", orvbench::concatenate(all, 19'000'000), true);
  for (const auto& input : orvbench::generatedInputs()) HashImport(input.name, input.text, true);

  std::vector<std::filesystem::path> sheets;
  for (const char* folder : {"examples", "tests"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(ORVCSS_SOURCE_DIR) / folder))
      if (entry.is_regular_file() &&
          (entry.path().extension() == ".css" ||
           (entry.path().string().find("/regressions/") != std::string::npos && entry.path().extension() != ".md")))
        sheets.push_back(entry.path());
  }
  std::sort(sheets.begin(), sheets.end());
  for (const auto& path : sheets)
    HashImport(std::filesystem::relative(path, ORVCSS_SOURCE_DIR).string(), ReadFile(path), true);

  for (const std::size_t styles : {1u, 100u, 6500u, 65000u}) {
    Bytes text;
    const int code = ExportBytes(orvbench::makeStyleDocument(styles), text);
    Print("export", "styles-" + std::to_string(styles), code, text);
  }
  for (const std::size_t styles : {50u, 5000u}) {
    Bytes text;
    const int code = ExportBytes(orvbench::makeVariedStyleDocument(styles), text);
    Print("export", "varied-" + std::to_string(styles), code, text);
  }
  const std::string document = ReadFile(std::filesystem::path(ORVCSS_SOURCE_DIR) / "examples/report.document.bin");
  Bytes text;
  const int code = ExportBytes(Bytes(document.begin(), document.end()), text);
  Print("export", "examples/report.document.bin", code, text);
  return 0;
}
