#pragma once
// The export call's own copy of the style table. The based-on reduction changes records in
// place here, so that a later style sees its parent as already reduced, while the host's
// document block is never written.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostformat/bytes.h"

namespace orv::exporter {

class WorkingStyleTable {
 public:
  // records: the host's records in table order, lying one after another in one block.
  explicit WorkingStyleTable(const std::vector<ByteView>& records);

  std::size_t count() const { return spans_.size(); }
  // index counts from 0 in table order.
  MutableByteView record(std::size_t index);
  ByteView record(std::size_t index) const;

 private:
  struct Span {
    std::size_t offset;
    std::size_t size;
  };
  std::vector<std::uint8_t> bytes_;
  std::vector<Span> spans_;
};

}  // namespace orv::exporter
