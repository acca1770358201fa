#pragma once
// Writing a DocumentBlock: the smallest valid document with the given StyleRecords as its
// style table, and the records of a RecordBlock as a host stores them there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostblocks/block_index.h"
#include "hostformat/bytes.h"

namespace orv::hostblocks {

// The length of the document packDocument makes of records of these total bytes; throws
// std::length_error for more than 65535 records or a section beyond 32-bit lengths.
std::size_t packedSize(std::size_t recordCount, std::uint64_t recordBytes);

// Writes the document into target, which holds exactly packedSize bytes.
void packDocument(const std::vector<ByteView>& records, std::uint16_t formatVersion, MutableByteView target);

// The kept records of a block (keep null: all) in the form a host stores them: listType 1
// where paraAttrMask does not define it, basedOn following the records kept.
std::vector<std::vector<std::uint8_t>> storedRecords(ByteView block, const BlockIndex& index,
                                                     const unsigned char* keep);

}  // namespace orv::hostblocks
