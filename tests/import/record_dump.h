#pragma once
// A readable text of a record block: every record's name, the header fields that differ
// from a fresh record's, and every item, so that expected results can be read and diffed.
#include <string>

#include "hostformat/bytes.h"

namespace orv::testing {

// An ill-formed block gives its problem in words instead.
std::string dumpRecordBlock(ByteView block);

}  // namespace orv::testing
