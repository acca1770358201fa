// The helper of bench/tool_commands.sh: writes a generated style sheet to a file, or makes
// the filter's own call on a file as the smallest host would (the file read whole, one call,
// the result freed), so that the peak memory of that process is the filter's own peak to set
// the tool's commands against.
//   orvcss_tool_bench write-rules N FILE   N distinct rules (bench/inputs.cpp)
//   orvcss_tool_bench import FILE          one Orv_Import of the file
//   orvcss_tool_bench import-modern FILE   one Orv_ImportModern of the file
//   orvcss_tool_bench export FILE          one Orv_Export to memory of a document block
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_calls.h"
#include "inputs.h"

namespace {

std::string readWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int usage() {
  std::fputs("usage: orvcss_tool_bench write-rules N FILE | import FILE | import-modern FILE | export FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "write-rules" && argc == 4) {
    std::ofstream(argv[3], std::ios::binary) << orvbench::generateDistinctRules(std::strtoul(argv[2], nullptr, 10));
    return 0;
  }
  if ((command == "import" || command == "import-modern") && argc == 3)
    return orvbench::importText(readWhole(argv[2]), command == "import-modern") != 0 ? 0 : 1;
  if (command == "export" && argc == 3) {
    const std::string bytes = readWhole(argv[2]);
    const orvbench::HostDocument document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return orvbench::exportDocument(document) >= 0 ? 0 : 1;
  }
  return usage();
}
