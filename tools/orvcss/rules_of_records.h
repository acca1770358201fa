#pragma once
// The rules of a style sheet that name each record of its block, for the preview, kept small
// for blocks of millions of records: the names in one string under a hash index, and the
// (record, rule) pairs in one sorted array.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/text_index.h"

namespace orvtool {

class RulesOfRecords {
 public:
  // A rule that names a record, and the position of the first selector of its group that does.
  struct Naming {
    std::uint32_t name, rule, selector;
  };

  // Adds a record's name (UTF-8) and gives its number; a name added again gets the number it
  // got first, so that records of the same name share their rules.
  std::uint32_t addRecord(std::string_view name);
  std::string_view name(std::uint32_t number) const;

  // Tells that a rule names a record: `selector` (a record name, UTF-8) at `position` in the
  // rule's group. A name of no record added is passed over.
  void addNaming(std::string_view selector, std::uint32_t rule, std::uint32_t position);
  // Orders what was told, once it all is; the names can no longer be looked up.
  void finishNamings();

  // The rules naming the record of a name's number, each once, in the order they were told.
  std::span<const Naming> rulesOf(std::uint32_t name) const;

 private:
  std::string names_;              // every name, one after the other
  std::vector<std::size_t> ends_;  // where each name ends in names_
  orv::css::TextIndex<char> index_;
  std::vector<Naming> namings_;
};

}  // namespace orvtool
