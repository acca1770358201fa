// The native host: liborvcss.so is linked, and its POSIX host layer provides the memory
// and file handles the filter expects.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "orvcss/host.h"
#include "orvcss/host_posix.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

// Passes the filter calls straight to the linked library and the file calls to POSIX. Its one
// piece of state is descriptors_, which openOutputFile fills and closeOutputFile empties, because
// the filter's file handle and the descriptor under it have to be given up separately.
class PosixHost final : public Host {
 public:
  std::uint16_t importCss(const void* cssText, void** outputBlock) override {
    // Read at each call, so the choice of entry point can change between imports; both take the
    // same six arguments.
    const auto import = modernImport ? Orv_ImportModern : Orv_Import;
    return import(nullptr, nullptr, cssText, outputBlock, nullptr, nullptr);
  }
  std::uint16_t lowerCss(const void* cssText, void** outputBlock) override {
    return Orv_LowerCss(cssText, outputBlock);
  }
  std::uint16_t exportDocument(void* documentBlock, void* outputFile, void** outputBlock,
                               std::uint32_t* bytesWritten) override {
    return Orv_Export(documentBlock, outputFile, outputBlock, nullptr, bytesWritten);
  }
  void filterInfo(void* info) override { GetFilterInfo(info); }

  int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits) const override {
    return OrvHost_AnsiToWide(source, bytes, reinterpret_cast<std::uint16_t*>(target), targetUnits);
  }
  int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes) const override {
    return OrvHost_WideToAnsi(reinterpret_cast<const std::uint16_t*>(source), units, target, targetBytes);
  }

  void* allocate(std::size_t bytes) override { return OrvHost_GlobalAlloc(bytes); }
  void* lock(void* block) override { return OrvHost_GlobalLock(block); }
  void unlock(void* block) override { OrvHost_GlobalUnlock(block); }
  std::size_t sizeOf(void* block) override { return OrvHost_GlobalSize(block); }
  void release(void* block) override { OrvHost_GlobalFree(block); }

  // Opens path but names shownAs in errors, so a caller can write one file and report another.
  // Without O_TRUNC an existing file keeps its contents at the open.
  void* openOutputFile(const std::filesystem::path& path, const std::filesystem::path& shownAs) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throwSystemError(shownAs, "open for writing", errno);
    OrvHostFile file = OrvHost_FileFromDescriptor(fd);
    if (!file) {
      ::close(fd);
      throw ToolError(displayPath(shownAs) + ": cannot make a file handle for it");
    }
    descriptors_.push_back({file, fd});
    return file;
  }
  // A handle missing from descriptors_ is ignored. The erase invalidates the iterator, so the loop
  // must not go on after it.
  void closeOutputFile(void* file) override {
    for (auto it = descriptors_.begin(); it != descriptors_.end(); ++it) {
      if (it->file != file) continue;
      OrvHost_FileRelease(file);
      ::close(it->fd);
      descriptors_.erase(it);
      return;
    }
  }
  bool isRegularOrNew(const std::filesystem::path& path) override {
    struct stat status {};
    // stat follows symbolic links: a link to a regular file counts as regular, while a directory,
    // a pipe or a device gives false.
    if (::stat(path.c_str(), &status) != 0) return true;  // opening it for writing tells why
    return S_ISREG(status.st_mode);
  }
  void clearSystemError() override { errno = 0; }
  // Successful calls need not reset errno, so clearSystemError has to come before the call whose
  // failure is to be told.
  std::string systemError() const override { return errno != 0 ? std::generic_category().message(errno) : ""; }
  void* memoryOutput() const override { return ORVHOST_INVALID_FILE; }

  std::FILE* openStream(const std::filesystem::path& path, const char* mode) override {
    return std::fopen(path.c_str(), mode);
  }
  std::FILE* createNewFile(const std::filesystem::path& path) override {
    // O_EXCL makes an existing name fail with EEXIST, so a file already there is never opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) {
      // close and unlink may set errno themselves, so fdopen's error is kept aside for the caller.
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      errno = error;
    }
    return stream;
  }
  void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    struct stat status {};
    // The renamed file brings its own mode along, so the old file's permission bits are put on it
    // first: a st_mode of 0100640 & 07777 leaves 0640. When the target does not exist, stat fails
    // and the new file keeps its mode.
    if (::stat(to.c_str(), &status) == 0 && ::chmod(from.c_str(), status.st_mode & 07777) != 0) {
      throwSystemError(to, "replace", errno);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) throwSystemError(to, "replace", errno);
  }
  bool stderrIsTerminal() const override { return ::isatty(STDERR_FILENO) == 1; }
  bool stdoutIsTerminal() const override { return ::isatty(STDOUT_FILENO) == 1; }

 private:
  struct OpenFile {
    OrvHostFile file;
    int fd;
  };
  std::vector<OpenFile> descriptors_;  // export opens one file at a time
};

}  // namespace

std::unique_ptr<Host> makeHost() { return std::make_unique<PosixHost>(); }

std::vector<std::string> utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace orvtool
