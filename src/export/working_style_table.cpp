#include "export/working_style_table.h"

#include <stdexcept>

namespace orv::exporter {

WorkingStyleTable::WorkingStyleTable(const std::vector<ByteView>& records) {
  if (records.empty()) return;
  const std::uint8_t* const first = records.front().data();
  const std::uint8_t* const end = records.back().data() + records.back().size();
  spans_.reserve(records.size());
  for (const ByteView& view : records) {
    // untestable: the walk of the style table hands its records in order, from one block
    if (view.data() < first || view.data() + view.size() > end) throw std::out_of_range("record outside its table");
    spans_.push_back({static_cast<std::size_t>(view.data() - first), view.size()});
  }
  // One copy of the whole table: the records lie back to back.
  bytes_.assign(first, end);
}

MutableByteView WorkingStyleTable::record(std::size_t index) {
  // at() throws for an index past the last record.
  const Span& span = spans_.at(index);
  return MutableByteView(bytes_.data() + span.offset, span.size);
}

ByteView WorkingStyleTable::record(std::size_t index) const {
  const Span& span = spans_.at(index);
  return ByteView(bytes_.data() + span.offset, span.size);
}

}  // namespace orv::exporter
