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

#include "platform/platform.h"

namespace orv::platform {
namespace {

// Every probe stays inside one page, whose protection is the same throughout, so a probe
// either succeeds whole or fails whole.
constexpr std::uintptr_t kPageSize = 4096;

enum class Probe { Ok, Fault, Unsupported };

Probe probeResult(ssize_t result, std::size_t expected) {
  if (result == static_cast<ssize_t>(expected)) return Probe::Ok;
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

bool canReadString(const char* text) {
  if (text == nullptr) return false;
  // One byte of a page tells the protection of the whole page: one call probes a batch of
  // pages, stopping at the first that fails, and the pages it read are searched in place. The
  // batches double from four pages: a page probed beyond the zero costs the kernel a page
  // lookup, far less than a call, so a text of a few kilobytes takes one call, and a short
  // one no more than three pages beyond it.
  constexpr std::size_t kFirstBatch = 4;
  constexpr std::size_t kPagesPerProbe = 256;
  iovec pages[kPagesPerProbe];
  std::uint8_t probes[kPagesPerProbe];
  auto address = reinterpret_cast<std::uintptr_t>(text);
  const pid_t self = ::getpid();
  for (std::size_t batch = kFirstBatch;; batch = std::min(2 * batch, kPagesPerProbe)) {
    std::size_t count = 0;
    for (std::uintptr_t page = address; count < batch; ++count) {
      pages[count] = {reinterpret_cast<void*>(page), 1};
      if (page > UINTPTR_MAX - bytesToPageEnd(page)) {
        ++count;
        break;
      }
      page += bytesToPageEnd(page);
    }
    iovec local{probes, count};
    const ssize_t readable = ::process_vm_readv(self, &local, 1, pages, count, 0);
    // Without the probe, the text is trusted as far as its terminating zero.
    if (readable < 0 && (errno == ENOSYS || errno == EPERM)) return true;
    if (readable <= 0) return false;
    for (ssize_t i = 0; i < readable; ++i) {
      const std::size_t length = bytesToPageEnd(address);
      if (std::memchr(reinterpret_cast<const void*>(address), 0, length) != nullptr) return true;
      if (address > UINTPTR_MAX - length) return false;
      address += length;
    }
    if (static_cast<std::size_t>(readable) < count) return false;
  }
}

}  // namespace orv::platform
