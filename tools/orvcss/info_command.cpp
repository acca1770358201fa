/*
 * Prints what the filter reports about itself, either as its full information record or as the
 * tool's version with the accepted document versions. Both commands read the record afresh through
 * the host and return 0; failures leave as exceptions.
 */
#include <nlohmann/json.hpp>

#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"

namespace orvtool {

int runInfo(Host& host, bool json) {
  const FilterInfo info = readFilterInfo(host);
  if (json) {
    // The ordered JSON type keeps the keys in the order written here; the library's default type
    // would sort them.
    const nlohmann::ordered_json out = {{"infoSize", info.infoSize},
                                        {"oldestVersion", info.oldestVersion},
                                        {"newestVersion", info.newestVersion},
                                        {"infoFlags", info.infoFlags},
                                        {"infoFormatCode", info.infoFormatCode}};
    writeStandardOutput(out.dump(2) + "\n");
    return 0;
  }
  writeStandardOutput("infoSize        " + std::to_string(info.infoSize) + "\n" +   //
                      "oldestVersion   " + std::to_string(info.oldestVersion) +     //
                      "  the oldest document-block version export accepts\n" +      //
                      "newestVersion   " + std::to_string(info.newestVersion) +     //
                      "  the newest document-block version export accepts\n" +      //
                      "infoFlags       " + std::to_string(info.infoFlags) + "\n" +  //
                      "infoFormatCode  " + std::to_string(info.infoFormatCode) + "\n");
  return 0;
}

int runVersion(Host& host) {
  const FilterInfo info = readFilterInfo(host);
  // ORVCSS_VERSION has to be a string literal, because the compiler joins it with the literals on
  // both sides.
  writeStandardOutput("orvcss " ORVCSS_VERSION "\nexport accepts document versions " +
                      std::to_string(info.oldestVersion) + " to " + std::to_string(info.newestVersion) + "\n");
  return 0;
}

}  // namespace orvtool
