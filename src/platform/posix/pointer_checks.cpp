// Checks of caller-supplied pointers. The memory is really read (and written back unchanged)
// by the kernel on our own behalf, which fails with EFAULT instead of faulting when a page is
// not mapped or not accessible. Where the system refuses those calls altogether (ENOSYS in
// some sandboxes, EPERM under some security policies), a pointer that passes the address
// tests is accepted, as nothing better is possible.
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/platform.h"

namespace orv::platform {
namespace {

// Every probe stays inside one page, whose protection is the same throughout, so a probe
// either succeeds whole or fails whole.
constexpr std::uintptr_t kPageSize = 4096;

enum class Probe { Ok, Fault, Unsupported };

// process_vm_readv is missing (ENOSYS) or forbidden (EPERM) only on kernels and sandboxes that
// the tests do not run on, so Unsupported is not reached there.
Probe probeResult(ssize_t result, std::size_t expected) {
  if (result == static_cast<ssize_t>(expected)) return Probe::Ok;
  // untestable: process_vm_readv missing or forbidden, on no system the tests run on
  if (result < 0 && (errno == ENOSYS || errno == EPERM)) return Probe::Unsupported;
  return Probe::Fault;
}

// Reads length bytes at address (within one page of process self) into copy.
Probe readPage(pid_t self, const void* address, std::size_t length, void* copy) {
  iovec local{copy, length};
  iovec remote{const_cast<void*>(address), length};
  return probeResult(::process_vm_readv(self, &local, 1, &remote, 1, 0), length);
}

Probe writePage(pid_t self, void* address, std::size_t length, const void* copy) {
  iovec local{const_cast<void*>(copy), length};
  iovec remote{address, length};
  return probeResult(::process_vm_writev(self, &local, 1, &remote, 1, 0), length);
}

bool addressRangeValid(const void* pointer, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(pointer);
  return pointer != nullptr && start <= UINTPTR_MAX - (bytes - 1);
}

std::size_t bytesToPageEnd(std::uintptr_t address) { return kPageSize - address % kPageSize; }

// Visits the range page by page; visit returns false to stop with a failure.
template <typename Visit>
bool eachPage(const void* pointer, std::size_t bytes, Visit visit) {
  auto address = reinterpret_cast<std::uintptr_t>(pointer);
  while (bytes != 0) {
    const std::size_t length = bytes < bytesToPageEnd(address) ? bytes : bytesToPageEnd(address);
    if (!visit(reinterpret_cast<std::uint8_t*>(address), length)) return false;
    address += length;
    bytes -= length;
  }
  return true;
}

// The text's pages are read in batches, one call each, stopping at the first page that fails.
// Each page read costs the kernel about half as much as a call: the batches start at three
// pages, which hold most small sheets, and double from there.
constexpr std::size_t kFirstBatch = 3;
constexpr std::size_t kPagesPerProbe = 256;

// Fills probes with one byte of each of up to batch pages from address on; returns how many.
std::size_t probePages(std::uintptr_t address, std::size_t batch, iovec* probes) {
  std::size_t count = 0;
  for (std::uintptr_t page = address; count < batch; ++count) {
    probes[count] = {reinterpret_cast<void*>(page), 1};
    if (page > UINTPTR_MAX - bytesToPageEnd(page)) return count + 1;
    page += bytesToPageEnd(page);
  }
  return count;
}

// A batch of pages from address on (the first from address to its end), read as one range: the
// kernel takes a range's pages together, far cheaper than a probe of each. Its bytes land in
// one page-sized scratch buffer, over and over, as only their readability counts.
class PageBatch {
 public:
  PageBatch(std::uintptr_t address, std::size_t batch)
      : address_(address), pages_(probePages(address, batch, probes_)) {
    const auto last = reinterpret_cast<std::uintptr_t>(probes_[pages_ - 1].iov_base);
    bytes_ = last - address + bytesToPageEnd(last);
    for (std::size_t done = 0; done < bytes_; done += kPageSize)
      scratch_[scratchRanges_++] = {scratchPage_, std::min(kPageSize, bytes_ - done)};
  }
  std::size_t pages() const { return pages_; }
  std::size_t bytes() const { return bytes_; }
  iovec range() const { return {reinterpret_cast<void*>(address_), bytes_}; }
  const iovec* scratch() const { return scratch_; }
  std::size_t scratchRanges() const { return scratchRanges_; }
  // After a read of the range that fell short: the pages readable before the first bad one,
  // found with a one-byte probe of each.
  std::size_t readableByProbes(pid_t self) {
    iovec local{scratchPage_, pages_};
    const ssize_t result = ::process_vm_readv(self, &local, 1, probes_, pages_, 0);
    return result > 0 ? static_cast<std::size_t>(result) : 0;
  }

 private:
  std::uintptr_t address_;
  iovec probes_[kPagesPerProbe];
  std::size_t pages_;
  std::size_t bytes_;
  std::uint8_t scratchPage_[kPageSize];
  iovec scratch_[kPagesPerProbe];
  std::size_t scratchRanges_ = 0;
};

// untestable: process_vm_readv missing or forbidden, on no system the tests run on
bool unsupported(ssize_t result) { return result < 0 && (errno == ENOSYS || errno == EPERM); }

// The pages of a batch that are readable, from the result of a call that read its range after
// `before` bytes of other ranges.
std::size_t readablePages(pid_t self, PageBatch& batch, ssize_t result, std::size_t before) {
  if (result >= 0 && static_cast<std::size_t>(result) == before + batch.bytes()) return batch.pages();
  return batch.readableByProbes(self);
}

// The length of the text when it is readable up to its zero byte, given that of the probed
// pages from its start on the first readable ones are known to be readable already. The pages
// read are searched in place.
std::optional<std::size_t> readableLength(pid_t self, std::uintptr_t text, std::size_t readable, std::size_t probed) {
  for (std::uintptr_t address = text;;) {
    for (std::size_t i = 0; i < readable; ++i) {
      const std::size_t length = bytesToPageEnd(address);
      const void* zero = std::memchr(reinterpret_cast<const void*>(address), 0, length);
      if (zero != nullptr) return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(zero) - text);
      // untestable: readable memory ends pages before the top of the address space
      if (address > UINTPTR_MAX - length) return std::nullopt;
      address += length;
    }
    if (readable < probed) return std::nullopt;
    PageBatch batch(address, probed == 0 ? kFirstBatch : std::min(2 * probed, kPagesPerProbe));
    const iovec range = batch.range();
    const ssize_t result = ::process_vm_readv(self, batch.scratch(), batch.scratchRanges(), &range, 1, 0);
    // Without the probe, the text is trusted as far as its terminating zero.
    // untestable: process_vm_readv missing or forbidden, on no system the tests run on
    if (unsupported(result)) return std::strlen(reinterpret_cast<const char*>(text));
    readable = readablePages(self, batch, result, 0);
    probed = batch.pages();
  }
}

}  // namespace

bool canRead(const void* pointer, std::size_t bytes) {
  if (bytes == 0) return true;
  if (!addressRangeValid(pointer, bytes)) return false;
  const pid_t self = ::getpid();
  std::uint8_t copy[kPageSize];
  return eachPage(pointer, bytes, [&](std::uint8_t* page, std::size_t length) {
    return readPage(self, page, length, copy) != Probe::Fault;
  });
}

bool canWrite(void* pointer, std::size_t bytes) {
  if (bytes == 0) return true;
  if (!addressRangeValid(pointer, bytes)) return false;
  const pid_t self = ::getpid();
  std::uint8_t copy[kPageSize];
  return eachPage(pointer, bytes, [&](std::uint8_t* page, std::size_t length) {
    const Probe read = readPage(self, page, length, copy);
    if (read != Probe::Ok) return read == Probe::Unsupported;
    return writePage(self, page, length, copy) != Probe::Fault;
  });
}

WritableAndString checkWritableAndString(void* block, std::size_t bytes, const char* text) {
  const pid_t self = ::getpid();
  const auto textAddress = reinterpret_cast<std::uintptr_t>(text);
  const auto checkedText = [&](std::size_t readable, std::size_t probed) -> WritableAndString {
    if (text == nullptr) return {true, false, 0};
    const std::optional<std::size_t> length = readableLength(self, textAddress, readable, probed);
    return {true, length.has_value(), length.value_or(0)};
  };
  // A block of more than a page, an empty one, or a text that is null, is rare enough to take
  // the separate checks.
  if (bytes == 0 || bytes > kPageSize || !addressRangeValid(block, bytes) || text == nullptr)
    return canWrite(block, bytes) ? checkedText(0, 0) : WritableAndString{false, false, 0};
  // One call reads the block (at most two pages) and the first pages of the text.
  iovec remote[3];
  std::size_t ranges = 0;
  eachPage(block, bytes, [&](std::uint8_t* page, std::size_t length) {
    remote[ranges++] = {page, length};
    return true;
  });
  PageBatch batch(textAddress, kFirstBatch);
  remote[ranges] = batch.range();
  std::uint8_t copy[kPageSize];
  iovec local[1 + kFirstBatch];
  local[0] = {copy, bytes};
  std::copy_n(batch.scratch(), batch.scratchRanges(), local + 1);
  const ssize_t read = ::process_vm_readv(self, local, 1 + batch.scratchRanges(), remote, ranges + 1, 0);
  // untestable: process_vm_readv missing or forbidden, on no system the tests run on
  if (unsupported(read)) return {true, true, std::strlen(text)};
  if (read < static_cast<ssize_t>(bytes)) return {false, false, 0};
  // Written back unchanged.
  iovec back{copy, bytes};
  if (probeResult(::process_vm_writev(self, &back, 1, remote, ranges, 0), bytes) == Probe::Fault)
    return {false, false, 0};
  return checkedText(readablePages(self, batch, read, bytes), batch.pages());
}

}  // namespace orv::platform
