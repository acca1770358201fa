/*
 * Runs the import and lowering exports through callDelivering, which owns the handle a call stores
 * and copies the block's bytes out for the tests. parseBlock checks such bytes before it reads
 * records from them. The other helpers make input: generated rules, UTF-16 bytes in either order,
 * and text whose last byte touches a page that faults when read.
 */
#include "import_host.h"

#include <gtest/gtest.h>

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "orvcss/orvcss.h"
#include "support/host_api.h"

namespace orvtest {

ImportCall callImport(const void* cssText) {
  return callDelivering([&](void** output) { return Orv_Import(nullptr, nullptr, cssText, output, nullptr, nullptr); });
}

ImportCall callImportModern(const void* cssText) {
  return callDelivering(
      [&](void** output) { return Orv_ImportModern(nullptr, nullptr, cssText, output, nullptr, nullptr); });
}

ImportCall callLowerCss(const void* cssText) {
  return callDelivering([&](void** output) { return Orv_LowerCss(cssText, output); });
}

std::string manyRules(int count) {
  static const char* const kDeclarations[] = {
      "color: red",         "margin-left: 1cm; width: 50%", "display: table-cell; padding: 2pt",
      "font-family: Arial", "z-index: 3; opacity: 0.5",     "list-style-type: disc; text-align: center",
  };
  std::string css;
  // For i = 8 the rule is "s8x { display: table-cell; padding: 2pt }": 8 % 7 adds one x, 8 % 6
  // picks the third entry. Each rule ends in its own newline, so a caller can cut the sheet into
  // rules there.
  for (int i = 0; i < count; ++i)
    css += "s" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), 'x') + " { " + kDeclarations[i % 6] +
           " }\n";
  return css;
}

std::vector<std::uint8_t> utf16Text(const std::u16string& text, bool swapped) {
  std::vector<std::uint8_t> bytes;
  // The mark takes the same path as the text: U+FEFF becomes FF FE, or FE FF when swapped. Empty
  // text still gives four bytes.
  for (char16_t unit : u"\uFEFF" + text + u'\0') {
    const auto low = static_cast<std::uint8_t>(unit & 0xFF);
    const auto high = static_cast<std::uint8_t>(unit >> 8);
    bytes.push_back(swapped ? high : low);
    bytes.push_back(swapped ? low : high);
  }
  return bytes;
}

BytesBeforeInaccessiblePage::BytesBeforeInaccessiblePage(const std::vector<std::uint8_t>& bytes) {
#ifdef _WIN32
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  page_ = info.dwPageSize;
  base_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page_, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
#else
  page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void* map = ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  base_ = map == MAP_FAILED ? nullptr : static_cast<unsigned char*>(map);
#endif
  // On failure start_ stays null, so bytes() returns null; a mapping already made is still
  // released by the destructor.
  if (base_ == nullptr || bytes.size() > page_) {
    ADD_FAILURE() << "cannot place " << bytes.size() << " bytes before an inaccessible page";
    return;
  }
  // With 4096-byte pages, 16 bytes start at offset 4080. Empty input starts on the inaccessible
  // page itself.
  unsigned char* start = base_ + page_ - bytes.size();
  if (!bytes.empty()) std::memcpy(start, bytes.data(), bytes.size());
  start_ = start;
#ifdef _WIN32
  DWORD previous = 0;
  EXPECT_TRUE(VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &previous));
#else
  EXPECT_EQ(::mprotect(base_ + page_, page_, PROT_NONE), 0);
#endif
}

BytesBeforeInaccessiblePage::~BytesBeforeInaccessiblePage() {
  if (base_ == nullptr) return;
#ifdef _WIN32
  VirtualFree(base_, 0, MEM_RELEASE);
#else
  ::munmap(base_, 2 * page_);
#endif
}

AnsiCodePage::AnsiCodePage(unsigned codePage) : active_(setAnsiCodePage(codePage)) {}
AnsiCodePage::~AnsiCodePage() {
  if (active_) setAnsiCodePage(1252);
}

orv::recordblock::Block parseBlock(const std::vector<std::uint8_t>& block) {
  // A system allocator may round a block up; the header tells the length in use.
  const orv::ByteView bytes(block.data(), block.size());
  // ADD_FAILURE does not end the test, so the caller goes on with a default Block.
  if (const auto problem = orv::recordblock::findProblem(bytes, orv::recordblock::Extent::AtMost)) {
    ADD_FAILURE() << "ill-formed record block: " << *problem;
    return {};
  }
  return orv::recordblock::parse(bytes, orv::recordblock::Extent::AtMost);
}

}  // namespace orvtest
