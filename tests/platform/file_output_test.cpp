/*
 * Checks writing and cutting through file handles made from POSIX descriptors, on real temporary
 * files and a pipe. The fixture wraps a descriptor in a handle, and its helpers set up and read
 * back the file through the descriptor itself, so the expected content does not depend on the
 * calls under test. Handle and descriptor share one file position, so a test seeks before it goes
 * on writing after a look at the content. Injected faults live outside the fixture, which clears
 * them before and after a test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform::posix {
namespace {

// A temporary file with a descriptor and its handle.
class FileOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    clearFaults();
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    stream_ = stream;
    fd_ = fileno(stream);
    file_ = fileFromDescriptor(fd_);
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override {
    clearFaults();
    // The handle goes first, while its descriptor is still open; the stream owns the descriptor
    // and closes it.
    releaseFile(file_);
    std::fclose(stream_);
  }

  // pwrite leaves the file position alone, so the seek alone decides where the call under test
  // starts.
  void prefill(const std::string& text, off_t position) {
    ASSERT_EQ(::pwrite(fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(::lseek(fd_, position, SEEK_SET), position);
  }
  // Finds the size by seeking to the end and leaves the position there; pread then reads from
  // offset 0 without moving it.
  std::string content() const {
    std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    EXPECT_EQ(::pread(fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    return text;
  }
  std::uint32_t write(const std::string& text, bool expectSuccess = true) {
    // A count none of these writes could give, so a call that leaves it unset shows.
    std::uint32_t written = 12345;
    EXPECT_EQ(writeFile(file_, text.data(), static_cast<std::uint32_t>(text.size()), &written), expectSuccess);
    return written;
  }

  std::FILE* stream_ = nullptr;
  int fd_ = -1;
  FileHandle file_ = nullptr;
};

TEST_F(FileOutput, SetEndCutsAtTheCurrentPositionAndWritingContinuesThere) {
  prefill("0123456789", 4);
  EXPECT_TRUE(setEndOfFile(file_));
  EXPECT_EQ(content(), "0123");
  ::lseek(fd_, 4, SEEK_SET);
  EXPECT_EQ(write("ab"), 2u);
  EXPECT_EQ(write("cd"), 2u);
  EXPECT_EQ(content(), "0123abcd");
}

TEST_F(FileOutput, FaultsOnDemand) {
  prefill("xyz", 3);
  injectFault(Fault::SetEnd, 1, false);
  EXPECT_FALSE(setEndOfFile(file_));
  EXPECT_EQ(content(), "xyz");

  ::lseek(fd_, 3, SEEK_SET);
  injectFault(Fault::Write, 1, false);
  EXPECT_EQ(write("abc", false), 0u);
  // The failed write before added nothing; this one succeeds with two of its three bytes, so "xyz"
  // becomes "xyzab".
  injectFault(Fault::ShortWrite, 1, false);
  EXPECT_EQ(write("abc"), 2u) << "a short write reports what it wrote";
  EXPECT_EQ(content(), "xyzab");
}

TEST_F(FileOutput, UnknownHandlesFail) {
  int notAFile = 0;
  std::uint32_t written = 7;
  EXPECT_FALSE(setEndOfFile(&notAFile));
  EXPECT_FALSE(writeFile(&notAFile, "a", 1, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(setEndOfFile(invalidFileHandle()));
  EXPECT_FALSE(setEndOfFile(nullptr));
  EXPECT_FALSE(writeFile(nullptr, "a", 1, nullptr));
  EXPECT_EQ(fileFromDescriptor(-1), nullptr);
  // Releasing what is no file, or a file twice, leaves everything as it was.
  releaseFile(nullptr);
  releaseFile(&notAFile);
  // A second handle on the fixture's descriptor: releasing it must neither close the descriptor
  // nor disturb file_, as the last write shows.
  const FileHandle once = fileFromDescriptor(fd_);
  releaseFile(once);
  releaseFile(once);
  EXPECT_EQ(write("still open"), 10u);
}

TEST_F(FileOutput, TheCountOfWrittenBytesIsOptional) {
  EXPECT_TRUE(writeFile(file_, "ab", 2, nullptr));
  injectFault(Fault::ShortWrite, 1, false);
  EXPECT_TRUE(writeFile(file_, "", 0, nullptr)) << "nothing to shorten";
  EXPECT_EQ(content(), "ab");
}

// What the system refuses fails the call: writing to a descriptor open for reading only,
// cutting a pipe (no position) or a file open for reading only.
TEST(FileOutputOnRefusingDescriptors, WritesAndCutsFail) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  // Opening through /proc gives the same file a new open file description with its own access
  // mode; a duplicated descriptor would stay writable.
  const int readOnly = ::open(("/proc/self/fd/" + std::to_string(fileno(stream))).c_str(), O_RDONLY);
  ASSERT_GE(readOnly, 0);
  const FileHandle reading = fileFromDescriptor(readOnly);
  std::uint32_t written = 9;
  EXPECT_FALSE(writeFile(reading, "abc", 3, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(setEndOfFile(reading));
  releaseFile(reading);
  ::close(readOnly);
  std::fclose(stream);

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  // The write end is taken, so the cut fails because this is a pipe and not for lack of write
  // access.
  const FileHandle pipe = fileFromDescriptor(pipeEnds[1]);
  EXPECT_FALSE(setEndOfFile(pipe));
  releaseFile(pipe);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace orv::platform::posix
