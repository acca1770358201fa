#pragma once
// The based-on reduction: a style keeps only the values in which it differs from its parent.
#include <cstddef>
#include <cstdint>

#include "export/working_style_table.h"

namespace orv::exporter {

// Reduces the record at index (from 0) against the record at its basedOn position (from 1),
// in place. Returns the charAttrMask bits of the character fields it cleared because they
// equalled the parent's; those fields state nothing of their own any more.
// A basedOn of 1 or less, or beyond the table, means no parent; a style based on the body
// style keeps every value.
std::uint32_t reduceStyle(WorkingStyleTable& table, std::size_t index);

}  // namespace orv::exporter
