#pragma once
// What became of each declaration of a style sheet, told by the filter's own reader (its
// observer) and checked against the records the filter made: one source of truth for
// import --explain.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "orvcss/filter_calls.h"

namespace orvtool {

enum class Fate {
  Reached,              // a field, item or cell slot of the record carries it
  NotConverted,         // import converts no such property for this record
  OverriddenLater,      // a later declaration of the property for this selector wins
  OverriddenImportant,  // an earlier important declaration holds it off
  NoRecord,             // the filter made no record of this name
};

// What a fate is called in the explanation: "reached", "not converted", ...
const char* fateName(Fate fate);

// A declaration's fate where it gave the rule no declaration.
enum class Refusal {
  None,             // it gave longhands, whose fates follow
  NotADeclaration,  // no ":" before the end, or no value
  UnknownProperty,  // a name the reader does not know
  Refused,          // validation refused its value (each longhand of a shorthand)
};
const char* refusalName(Refusal refusal);

struct LonghandFate {
  std::string property, value;  // UTF-8
  bool important = false;
  std::vector<Fate> fates;  // one per selector of the rule
};

struct DeclarationFate {
  std::string text;      // as written in the block, UTF-8
  std::string property;  // the reader's name of it, empty where it knows none
  Refusal refusal = Refusal::None;
  std::vector<LonghandFate> longhands;
};

struct RuleFate {
  std::size_t number = 0;              // from 1, counting blocks passed over too
  bool passedOver = false;             // a block without a selector group in front: an at-rule's
  std::string group;                   // the selector group as written, or the passed-over block's text
  std::vector<std::string> selectors;  // the names of their records
  std::vector<DeclarationFate> declarations;
};

struct ExplanationSummary {
  std::size_t rules = 0, passedOver = 0, declarations = 0;
  std::size_t reached = 0, notConverted = 0, overridden = 0, refused = 0, unknown = 0, notDeclarations = 0,
              noRecord = 0;
};

// Counts a declaration: by its refusal, or by the best of its longhands' fates for any selector.
void countDeclaration(ExplanationSummary& summary, const DeclarationFate& declaration);

// What each record of a block carries, kept small so that the block need not stay: by the
// record's name as the reader has it, positions in `names` (longhand names, static text). With
// `detailed` (record names, UTF-8), only those records.
struct RecordsCarrying {
  std::unordered_map<std::string, std::vector<std::uint16_t>> byRecord;
  std::vector<std::string_view> names;
};
RecordsCarrying whatRecordsCarry(const CheckedRecordBlock& records,
                                 const std::unordered_set<std::string>* detailed = nullptr);

// A style sheet read by the filter's reader, each rule explained when it is asked for, so that
// a large sheet costs the reader's own room and what it told, never every explanation at once.
class SheetExplanation {
 public:
  // text: the 8-bit text the filter read (in the ANSI code page, before its first zero),
  // which must outlive the explanation; carried: what the records the filter made of it carry. With
  // `detailed` (record names, UTF-8), only the rules that name one of those records are
  // explained (the others give no declarations), and a selector naming none of them is told
  // as having no record: a large sheet's preview explains the rules of its cards alone. Of
  // the rules that name a detailed record, the first `rulesPerRecord` are explained.
  SheetExplanation(std::string_view text, RecordsCarrying carried,
                   const std::unordered_set<std::string>* detailed = nullptr, std::size_t rulesPerRecord = SIZE_MAX);
  ~SheetExplanation();
  SheetExplanation(const SheetExplanation&) = delete;
  SheetExplanation& operator=(const SheetExplanation&) = delete;

  // Rules and passed-over blocks, in order.
  std::size_t size() const;
  bool passedOver(std::size_t rule) const;
  // The names of the records the rule's selectors make (UTF-8), without explaining it.
  std::vector<std::string> selectors(std::size_t rule) const;
  // The rule as the text has it, less what the reader passed over in front of it (UTF-8).
  std::string asWritten(std::size_t rule) const;
  RuleFate explain(std::size_t rule) const;
  // Every rule explained and counted, one at a time.
  ExplanationSummary summary() const;

 private:
  struct Reading;
  std::unique_ptr<Reading> reading_;
  std::string_view text_;
};

// The 8-bit text the filter reads of a text handed to it (UTF-16 converted to the ANSI code
// page as the filter converts it).
std::string textTheFilterReads(std::span<const std::uint8_t> text);

}  // namespace orvtool
