#pragma once
// What the tool needs of the system it runs on: the filter's three exports, movable global
// memory, file handles for export, and files, arguments and the terminal. One
// implementation links liborvcss.so and its POSIX host layer, the other loads orvcss.dll
// and uses the Windows API; the commands are written once against this interface.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvtool {

class Host {
 public:
  virtual ~Host() = default;

  // The filter's exports, called as a host calls them. importCss is Orv_Import, or
  // Orv_ImportModern (the lowering first) where modernImport is set.
  virtual std::uint16_t importCss(const void* cssText, void** outputBlock) = 0;
  virtual std::uint16_t lowerCss(const void* cssText, void** outputBlock) = 0;
  virtual std::uint16_t exportDocument(void* documentBlock, void* outputFile, void** outputBlock,
                                       std::uint32_t* bytesWritten) = 0;
  virtual void filterInfo(void* info) = 0;

  // Text in the ANSI code page the filter reads and writes, to and from UTF-16, converted
  // as the filter converts it, with the conventions of MultiByteToWideChar and
  // WideCharToMultiByte (a target size of 0 asks for the size needed; 0 on failure).
  virtual int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits) const = 0;
  virtual int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes) const = 0;

  // Movable, zero-initialised global memory. allocate and lock give null on failure.
  virtual void* allocate(std::size_t bytes) = 0;
  virtual void* lock(void* block) = 0;
  virtual void unlock(void* block) = 0;
  virtual std::size_t sizeOf(void* block) = 0;
  virtual void release(void* block) = 0;

  // A file handle for export, opened for writing at its start without cutting it (the
  // filter cuts it where the text begins). Throws ToolError naming shownAs, with the
  // system's reason.
  virtual void* openOutputFile(const std::filesystem::path& path, const std::filesystem::path& shownAs) = 0;
  virtual void closeOutputFile(void* file) = 0;
  // Whether the path names a regular file, or nothing that exists: an output the filter's
  // file output can cut at its position (devices and pipes cannot be cut).
  virtual bool isRegularOrNew(const std::filesystem::path& path) = 0;
  // The system's reason for the last failed call since clearSystemError, or empty text.
  virtual void clearSystemError() = 0;
  virtual std::string systemError() const = 0;
  // The handle value that selects memory output.
  virtual void* memoryOutput() const = 0;

  // A C stream on a path ("rb" or "wb"); null with errno set on failure.
  virtual std::FILE* openStream(const std::filesystem::path& path, const char* mode) = 0;
  // A C stream ("wb") on a file it creates, failing with EEXIST where one exists.
  virtual std::FILE* createNewFile(const std::filesystem::path& path) = 0;
  // Moves a file over another in one step, the target keeping its permissions where the
  // system has them; throws ToolError naming the target and the system's reason.
  virtual void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool stderrIsTerminal() const = 0;
  virtual bool stdoutIsTerminal() const = 0;

  bool modernImport = false;
};

// The host of this platform; throws ToolError when the filter cannot be loaded.
std::unique_ptr<Host> makeHost();

// The command line as UTF-8 text, program name first.
std::vector<std::string> utf8Arguments(int argc, char** argv);

}  // namespace orvtool
