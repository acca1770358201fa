// The Windows host: orvcss.dll, found beside the program, is loaded at run time and its
// functions are taken by ordinal; memory and files are the real Windows API.
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <cerrno>
#include <cstdint>

#include "orvcss/host.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

using ImportFunction = unsigned short (*)(void*, void*, const void*, void**, void*, void*);
using ExportFunction = unsigned short (*)(void*, void*, void**, void*, unsigned int*);
using InfoFunction = void (*)(void*);
using LowerFunction = unsigned short (*)(const void*, void**);

// GetProcAddress checks only that an ordinal exists, not what the function takes, so each number
// must stay paired with the function type the constructor gives it; 5 and 9 share ImportFunction.
constexpr WORD kImportOrdinal = 5;
constexpr WORD kExportOrdinal = 6;
constexpr WORD kInfoOrdinal = 7;
constexpr WORD kLowerOrdinal = 8;
constexpr WORD kImportModernOrdinal = 9;

// Converts in two passes: the first, with no buffer, returns the size needed, and the second fills
// it. The length -1 makes the count include the terminating zero: "é" asks for 3 bytes and the
// result keeps 2. A failed conversion gives an empty string.
std::string utf8Of(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string result(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), bytes, nullptr, nullptr);
  result.pop_back();  // the terminating zero
  return result;
}

// The C library's number for a file-creation error, for the messages that report errno.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    // Codes not listed, a sharing violation among them, are told as a denied access.
    default:
      return EACCES;
  }
}

// Makes a text fit to stand inside a longer message: "Access is denied." followed by CR LF loses
// its full stop and line break. A code the system has no text for gives its number, as in "system
// error 1234".
std::string systemReason(DWORD error) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text itself and stores its
  // address through the pointer argument, hence the cast of &text and the LocalFree below.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length != 0 ? utf8Of(text) : "system error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

std::filesystem::path programDirectory() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) throw ToolError("cannot find the program's own path: " + systemReason(GetLastError()));
    // A path that does not fit is cut and the returned length equals the buffer size, so only a
    // smaller length proves the path whole. Otherwise the buffer doubles: 260, 520, 1040 units.
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer).parent_path();
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The type cannot be deduced, so the caller names it, and the address is cast to it unchecked. A
// missing ordinal becomes an error here instead of a null call later.
template <typename Function>
Function exportAt(HMODULE library, WORD ordinal, const std::filesystem::path& path) {
  const FARPROC address = GetProcAddress(library, MAKEINTRESOURCEA(ordinal));
  if (!address) {
    throw ToolError(displayPath(path) + ": no function at ordinal " + std::to_string(ordinal) + ": " +
                    systemReason(GetLastError()));
  }
  // void (*)() converts to and from every function pointer type without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// The constructor either fills all five function pointers or throws, so the methods call them
// without a null test. The destructor unloads the library, after which those pointers are dead;
// copying is forbidden because two owners would free the library twice.
class WindowsHost final : public Host {
 public:
  WindowsHost() {
    // The full path keeps LoadLibraryW from searching other directories for a file of that name.
    const std::filesystem::path path = programDirectory() / L"orvcss.dll";
    library_ = LoadLibraryW(path.c_str());
    if (!library_) throw ToolError(displayPath(path) + ": cannot load: " + systemReason(GetLastError()));
    import_ = exportAt<ImportFunction>(library_, kImportOrdinal, path);
    export_ = exportAt<ExportFunction>(library_, kExportOrdinal, path);
    info_ = exportAt<InfoFunction>(library_, kInfoOrdinal, path);
    lower_ = exportAt<LowerFunction>(library_, kLowerOrdinal, path);
    importModern_ = exportAt<ImportFunction>(library_, kImportModernOrdinal, path);
    // CSS text keeps its CR LF line breaks, and listings and messages their LF ones; a
    // document block read from standard input keeps its bytes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
  ~WindowsHost() override { FreeLibrary(library_); }
  WindowsHost(const WindowsHost&) = delete;
  WindowsHost& operator=(const WindowsHost&) = delete;

  std::uint16_t importCss(const void* cssText, void** outputBlock) override {
    return (modernImport ? importModern_ : import_)(nullptr, nullptr, cssText, outputBlock, nullptr, nullptr);
  }
  std::uint16_t lowerCss(const void* cssText, void** outputBlock) override { return lower_(cssText, outputBlock); }
  std::uint16_t exportDocument(void* documentBlock, void* outputFile, void** outputBlock,
                               std::uint32_t* bytesWritten) override {
    // The cast of bytesWritten below holds only while both types have the same size.
    static_assert(sizeof(unsigned int) == sizeof(std::uint32_t));
    return export_(documentBlock, outputFile, outputBlock, nullptr, reinterpret_cast<unsigned int*>(bytesWritten));
  }
  void filterInfo(void* info) override { info_(info); }

  // wchar_t is a UTF-16 unit here.
  int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits) const override {
    return MultiByteToWideChar(CP_ACP, 0, source, bytes, reinterpret_cast<wchar_t*>(target), targetUnits);
  }
  int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes) const override {
    // As the filter converts: no best-fit look-alikes, a flag UTF-8 as the code page refuses.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    return WideCharToMultiByte(CP_ACP, flags, reinterpret_cast<const wchar_t*>(source), units, target, targetBytes,
                               nullptr, nullptr);
  }

  // A moveable block is a handle, not an address: its bytes are reached through the pointer that
  // lock returns, until unlock.
  void* allocate(std::size_t bytes) override { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes); }
  void* lock(void* block) override { return GlobalLock(block); }
  void unlock(void* block) override { GlobalUnlock(block); }
  // This can be more than was asked of allocate, so it does not tell where the data ends.
  std::size_t sizeOf(void* block) override { return GlobalSize(block); }
  void release(void* block) override { GlobalFree(block); }

  void* openOutputFile(const std::filesystem::path& path, const std::filesystem::path& shownAs) override {
    // OPEN_ALWAYS creates a missing file and opens an existing one with its contents kept. Sharing
    // for writing matters when a stream from createNewFile still holds the file: that stream has
    // write access, and without the flag this open would fail.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      throw ToolError(displayPath(shownAs) + ": cannot open for writing: " + systemReason(GetLastError()));
    }
    return file;
  }
  void closeOutputFile(void* file) override { CloseHandle(file); }
  bool isRegularOrNew(const std::filesystem::path& path) override {
    // No access asked: the handle only tells the file's type.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;  // opening it for writing tells why
    BY_HANDLE_FILE_INFORMATION information{};
    // A pipe or a console fails the disk test; a directory passes it and is ruled out by its
    // attribute.
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    CloseHandle(file);
    return regular;
  }
  // The last error belongs to the calling thread, so this, the call it prepares and systemError
  // have to run on the same thread.
  void clearSystemError() override { SetLastError(0); }
  std::string systemError() const override {
    const DWORD error = GetLastError();
    return error != 0 ? systemReason(error) : "";
  }
  void* memoryOutput() const override { return INVALID_HANDLE_VALUE; }

  std::FILE* openStream(const std::filesystem::path& path, const char* mode) override {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
  }
  std::FILE* createNewFile(const std::filesystem::path& path) override {
    // Shared for writing, as the filter's file output opens it again, and for deletion, so that
    // an interrupt can remove it while it is open.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      errno = errnoOf(GetLastError());
      return nullptr;
    }
    // From here the descriptor owns the handle, and after _fdopen the stream owns the descriptor.
    // Each failure path therefore closes just the current owner, CloseHandle before this step and
    // _close after it, and then deletes the file just created.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(file);
      DeleteFileW(path.c_str());
      errno = EMFILE;
      return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream) {
      const int error = errno;
      _close(fd);
      _wremove(path.c_str());
      errno = error;
    }
    return stream;
  }
  void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of copying, so both
    // paths have to be on the same volume.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      throw ToolError(displayPath(to) + ": cannot replace: " + systemReason(GetLastError()));
    }
  }
  bool stderrIsTerminal() const override { return _isatty(_fileno(stderr)) != 0; }
  bool stdoutIsTerminal() const override { return _isatty(_fileno(stdout)) != 0; }

 private:
  HMODULE library_ = nullptr;
  ImportFunction import_ = nullptr;
  ExportFunction export_ = nullptr;
  InfoFunction info_ = nullptr;
  LowerFunction lower_ = nullptr;
  ImportFunction importModern_ = nullptr;
};

}  // namespace

std::unique_ptr<Host> makeHost() { return std::make_unique<WindowsHost>(); }

std::vector<std::string> utf8Arguments(int, char**) {
  // The narrow arguments are in the ANSI code page; the wide command line holds every name.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) throw ToolError("cannot read the command line: " + systemReason(GetLastError()));
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(utf8Of(wide[i]));
  // The array and its strings are one allocation, so a single call frees them, and only after the
  // strings are converted.
  LocalFree(wide);
  return arguments;
}

}  // namespace orvtool
