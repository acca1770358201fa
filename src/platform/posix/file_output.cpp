// File output on a handle that wraps a descriptor the host opened. The filter only cuts the
// file and writes to it; opening and closing stay with the host.
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/platform.h"
#include "platform/posix/faults.h"
#include "platform/posix/handle_registry.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace posix {
namespace {

struct File {
  int fd;
};

HandleRegistry& files() {
  static HandleRegistry registry;
  return registry;
}

const File* fileOf(FileHandle handle) {
  if (handle == nullptr || !files().contains(handle)) return nullptr;
  return static_cast<const File*>(handle);
}

}  // namespace

FileHandle fileFromDescriptor(int fd) {
  if (fd < 0) return nullptr;
  auto* file = new (std::nothrow) File{fd};
  // untestable: null only when the allocator fails, which ASan does not let a test see
  if (file != nullptr) files().add(file);
  return file;
}

void releaseFile(FileHandle handle) {
  if (handle == nullptr || !files().remove(handle)) return;
  delete static_cast<File*>(handle);
}

}  // namespace posix

bool setEndOfFile(FileHandle handle) {
  const posix::File* file = posix::fileOf(handle);
  if (file == nullptr || posix::faultDue(posix::Fault::SetEnd)) return false;
  const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
  return position >= 0 && ::ftruncate(file->fd, position) == 0;
}

bool writeFile(FileHandle handle, const void* data, std::uint32_t bytes, std::uint32_t* written) {
  if (written != nullptr) *written = 0;
  const posix::File* file = posix::fileOf(handle);
  if (file == nullptr) return false;
  // Every write call counts as an operation of both kinds.
  const bool fails = posix::faultDue(posix::Fault::Write);
  const bool shortened = posix::faultDue(posix::Fault::ShortWrite);
  if (fails) return false;
  const std::uint32_t asked = shortened && bytes != 0 ? bytes - 1 : bytes;
  ssize_t result;
  do {
    result = ::write(file->fd, data, asked);
    // untestable: interrupted only by a signal, which no test sends
  } while (result < 0 && errno == EINTR);
  if (result < 0) return false;
  if (written != nullptr) *written = static_cast<std::uint32_t>(result);
  return true;
}

}  // namespace orv::platform
