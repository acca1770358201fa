#pragma once
// Which CSS properties a record carries: the preview marks a source declaration as dropped
// when neither its property nor any longhand it stands for shows up in the record's header
// fields (where the mask bits say they are set), its attribute items or its cell block.
#include <set>
#include <string_view>

#include "hostblocks/record_block.h"

namespace orvtool {

using PropertySet = std::set<std::string_view>;

// Longhand property names; every view points at static text.
PropertySet carriedProperties(const orv::recordblock::Record& record);

// Whether a declaration of the property (lower-case) reached the record.
bool reachedRecord(std::string_view property, const PropertySet& carried);

}  // namespace orvtool
