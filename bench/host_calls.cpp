/*
 * Wraps the filter's and mycss's C calls so that a benchmark can repeat them without leaking: each
 * call frees the block or entry it obtained before it returns. Exports read a HostDocument that
 * the caller keeps, so making it is not part of the call. The mycss functions share one parser, so
 * mycssStart must come before any mycssParse and mycssFinish after the last.
 */
#include "host_calls.h"

#include <mycss/api.h>

#include <cstring>
#include <stdexcept>

#include "orvcss/host_posix.h"

namespace orvbench {

std::size_t importText(const std::string& text, bool modern) {
  void* block = nullptr;
  const auto import = modern ? Orv_ImportModern : Orv_Import;
  if (import(nullptr, nullptr, text.c_str(), &block, nullptr, nullptr) != ORV_OK) return 0;
  const std::size_t size = OrvHost_GlobalSize(block);
  OrvHost_GlobalFree(block);
  return size;
}

HostDocument::HostDocument(const std::vector<std::uint8_t>& bytes) : handle_(OrvHost_GlobalAlloc(bytes.size())) {
  void* base = handle_ != nullptr ? OrvHost_GlobalLock(handle_) : nullptr;
  if (base == nullptr) throw std::runtime_error("cannot make a document block");
  std::memcpy(base, bytes.data(), bytes.size());
  OrvHost_GlobalUnlock(handle_);
}

HostDocument::~HostDocument() { OrvHost_GlobalFree(handle_); }

long exportDocument(const HostDocument& document, std::string* text) {
  void* block = nullptr;
  unsigned int written = 0;
  if (Orv_Export(document.handle(), ORVHOST_INVALID_FILE, &block, nullptr, &written) != ORV_OK) return -1;
  if (text != nullptr) {
    const auto* base = static_cast<const char*>(OrvHost_GlobalLock(block));
    // Copies by the reported length, so no terminator is needed in the block.
    text->assign(base, written);
    OrvHost_GlobalUnlock(block);
  }
  OrvHost_GlobalFree(block);
  return static_cast<long>(written);
}

namespace {
mycss_t* parser = nullptr;
}

void mycssStart() {
  parser = mycss_create();
  if (parser == nullptr || mycss_init(parser) != MyCSS_STATUS_OK) throw std::runtime_error("mycss_init failed");
}

void mycssFinish() { mycss_destroy(parser, true); }

bool mycssParse(const std::string& text) {
  mycss_entry_t* entry = mycss_entry_create();
  // The && chain stops at the first failure, so nothing is parsed with an entry that was not set
  // up.
  bool ok = entry != nullptr && mycss_entry_init(parser, entry) == MyCSS_STATUS_OK &&
            mycss_parse(entry, MyENCODING_UTF_8, text.data(), text.size()) == MyCSS_STATUS_OK;
  mycss_entry_destroy(entry, true);
  return ok;
}

}  // namespace orvbench
