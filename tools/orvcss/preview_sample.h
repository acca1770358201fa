#pragma once
// The sample of one style in the preview: HTML drawn from the record's own header fields,
// attribute items and cell block, never from CSS text. A paragraph style is a paragraph
// between two neighbours, a character style a run inside a plain paragraph, a table-like
// style a cell beside a neighbour cell; records of other kinds get no sample.
//
// The element that carries the style's text has the class "sample-text" and the attribute
// data-record with the record's position in its block, counted from 0.
#include <cstddef>
#include <string>

#include "hostblocks/record_block.h"

namespace orvtool {

std::string sampleHtml(const orv::recordblock::Record& record, std::size_t position);

}  // namespace orvtool
