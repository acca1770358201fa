#pragma once
// What the import mapping needs from the call that collects its records: naming, starting,
// filling and ending one StyleRecord at a time. The import context implements it.
#include <cstddef>
#include <string>

#include "hostformat/style_record.h"

namespace orv::import {

class RecordChannel {
 public:
  // Stores the 8-bit name and its UTF-16 form. False when the UTF-16 name cannot be
  // represented in a record (its byte length does not fit the 16-bit nameLength).
  virtual bool setStyleName(const std::string& name) = 0;
  // True when a record already started in this call has the same UTF-16 name bytes. The
  // driver names each 8-bit text once, so only texts the code page converts alike can meet.
  virtual bool isDuplicateName() = 0;
  // Starts a record named by the last setStyleName: default header, then header and name.
  virtual void beginRecord() = 0;
  // The header of the record under construction; written over the record by endRecord.
  virtual record::Header& recordHeader() = 0;
  // Places bytes at the end of the record under construction.
  virtual void appendBytes(const void* bytes, std::size_t count) = 0;
  virtual void endRecord() = 0;

 protected:
  ~RecordChannel() = default;
};

}  // namespace orv::import
