/*
 * Turns two explanations, of what the reader and the lowering did with a sheet's declarations,
 * into text for people and into JSON. The text writers put the counts first, then build and write
 * one rule at a time, so only one rule's text is in memory. The JSON writers append to a
 * JsonWriter that the caller passes to both and drain it into the output between rules.
 * writeLoweringJson may leave text in that writer; writeExplanationJson has to come last, since it
 * closes the caller's object and writes out the rest.
 */
#include "orvcss/explanation_output.h"

#include "orvcss/json_writer.h"

namespace orvtool {
namespace {

// The JSON writers test this after a rule is complete, so the buffer can pass it by as much as one
// rule's text.
constexpr std::size_t kFlushBytes = 1 << 16;

// "reached h1, h2; not converted for td.c": the selectors of a longhand by fate.
std::string fatesText(const LonghandFate& longhand, const std::vector<std::string>& selectors) {
  std::string out;
  // Marks the selectors already named, so that each is listed once.
  std::vector<bool> told(selectors.size(), false);
  for (std::size_t i = 0; i < selectors.size(); ++i) {
    if (told[i]) continue;
    // fates runs parallel to selectors: entry i is what became of this longhand for selector i, so
    // it must hold at least as many entries.
    const Fate fate = longhand.fates[i];
    out += (out.empty() ? "" : "; ") + std::string(fateName(fate)) + (fate == Fate::Reached ? " " : " for ");
    // Starting at i is enough, since an earlier selector of the same fate would have taken this
    // one along. For h1, td.c, h2 where only td.c was not reached, the first group is h1, h2 and
    // the second td.c: groups come in order of first appearance.
    for (std::size_t j = i; j < selectors.size(); ++j) {
      if (told[j] || longhand.fates[j] != fate) continue;
      out += (j == i ? "" : ", ") + selectors[j];
      told[j] = true;
    }
  }
  return out;
}

// Text that fills its column still gets two spaces, so that what follows does not run into it: at
// width 36, 35 bytes get one space, 36 or more get two. The width counts bytes, not characters.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text + "  ";
}

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string summaryLine(const std::string& source, const ExplanationSummary& s) {
  return source + ": " + counted(s.rules, "rule", "rules") + ", " + counted(s.passedOver, "block", "blocks") +
         " passed over; " + counted(s.declarations, "declaration", "declarations") + ": " + std::to_string(s.reached) +
         " reached the records, " + std::to_string(s.notConverted) + " not converted, " + std::to_string(s.overridden) +
         " overridden, " + std::to_string(s.refused) + " refused by validation, " + std::to_string(s.unknown) +
         " of unknown properties, " + std::to_string(s.notDeclarations) + " not declarations, " +
         std::to_string(s.noRecord) + " without a record";
}

}  // namespace

// The counts open the text, so summary() is asked before the first rule is explained; the JSON
// counts along the way and puts them last.
void writeExplanationText(const std::string& source, const SheetExplanation& explanation, OutputFile& out) {
  out.write(summaryLine(source, explanation.summary()) + "\n");
  for (std::size_t i = 0; i < explanation.size(); ++i) {
    const RuleFate rule = explanation.explain(i);
    std::string text = "\nrule " + std::to_string(rule.number) + ": ";
    // Such a block has no selectors to report fates for, so its line is complete here and its
    // declarations are not listed.
    if (rule.passedOver) {
      out.write(text + "a block with no selector group in front (an at-rule's), passed over: " + rule.group + "\n");
      continue;
    }
    text += rule.group + "\n";
    for (const DeclarationFate& d : rule.declarations) {
      // A refusal holds for the whole declaration, so one name takes the place of the fates by
      // selector.
      if (d.refusal != Refusal::None) {
        text += "  " + padded(d.text, 36) + refusalName(d.refusal) + "\n";
        continue;
      }
      // A declaration that is its own single longhand, as color: red is, gets its fates on the
      // same line. A shorthand gets a line for each longhand below it, even where it yields just
      // one of another name. With no longhands the size test fails first, so front() is not called
      // on an empty list, and the text stands alone.
      const bool alone = d.longhands.size() == 1 && d.longhands.front().property == d.property;
      if (alone) {
        text += "  " + padded(d.text, 36) + fatesText(d.longhands.front(), rule.selectors) + "\n";
        continue;
      }
      text += "  " + d.text + "\n";
      for (const LonghandFate& l : d.longhands) {
        // Indented two more than the declaration and padded two less, so that the fates line up: 2
        // + 36 and 4 + 34 both give column 38.
        text += "    " + padded(l.property + ": " + l.value + (l.important ? " !important" : ""), 34) +
                fatesText(l, rule.selectors) + "\n";
      }
    }
    out.write(text);
  }
}

void writeExplanationJson(const std::string& source, const SheetExplanation& explanation, JsonWriter& json,
                          OutputFile& out) {
  json.member("source", source);
  json.key("rules");
  json.beginArray();
  ExplanationSummary s;
  for (std::size_t i = 0; i < explanation.size(); ++i) {
    const RuleFate rule = explanation.explain(i);
    // The conditional yields the counter itself, so a block raises exactly one of the two.
    ++(rule.passedOver ? s.passedOver : s.rules);
    for (const DeclarationFate& d : rule.declarations) countDeclaration(s, d);
    json.beginObject();
    json.member("rule", rule.number);
    json.member("passedOver", rule.passedOver);
    // The key differs with the kind of block, and selectors and declarations are left out for a
    // passed-over one: a consumer has to look at passedOver first.
    json.member(rule.passedOver ? "block" : "group", rule.group);
    if (!rule.passedOver) {
      json.key("selectors");
      json.beginArray();
      for (const std::string& s : rule.selectors) json.value(s);
      json.endArray();
      json.key("declarations");
      json.beginArray();
      for (const DeclarationFate& d : rule.declarations) {
        json.beginObject();
        json.member("text", d.text);
        json.member("property", d.property);
        // Present only for a refused declaration; otherwise the fates stand under the longhands,
        // whose array is written in either case.
        if (d.refusal != Refusal::None) json.member("fate", refusalName(d.refusal));
        json.key("longhands");
        json.beginArray();
        for (const LonghandFate& l : d.longhands) {
          json.beginObject();
          json.member("property", l.property);
          json.member("value", l.value);
          json.member("important", l.important);
          json.key("records");
          json.beginArray();
          // This i hides the rule index of the outer loop. Each selector gets an entry of its own,
          // without the grouping by fate that the text has.
          for (std::size_t i = 0; i < rule.selectors.size(); ++i) {
            json.beginObject();
            json.member("record", rule.selectors[i]);
            json.member("fate", fateName(l.fates[i]));
            json.endObject();
          }
          json.endArray();
          json.endObject();
        }
        json.endArray();
        json.endObject();
      }
      json.endArray();
    }
    json.endObject();
    // The rules array is still open here, so a piece written out is not valid JSON by itself; only
    // the pieces joined in order are.
    if (json.buffered() >= kFlushBytes) out.write(json.take());
  }
  json.endArray();
  json.key("summary");
  json.beginObject();
  json.member("rules", s.rules);
  json.member("passedOver", s.passedOver);
  json.member("declarations", s.declarations);
  json.member("reached", s.reached);
  json.member("notConverted", s.notConverted);
  json.member("overridden", s.overridden);
  json.member("refused", s.refused);
  json.member("unknownProperty", s.unknown);
  json.member("notDeclarations", s.notDeclarations);
  json.member("noRecord", s.noRecord);
  json.endObject();
  // The endObject before this one closed the summary; this one closes the object the caller began.
  json.endObject();
  out.write(json.take() + "\n");
}

void writeLoweringText(const std::string& source, const LoweringExplanation& lowering, OutputFile& out) {
  out.write(source + ": " + loweringCounts(lowering.summary()) + "\n");
  for (const WrittenRule& rule : lowering.rules()) {
    std::string text = "\nas written, rule " + std::to_string(rule.number) + ": " + std::string(rule.prelude);
    // Two enclosing blocks A and B give "(inside A inside B)"; with none the loop does not run and
    // no brackets appear.
    for (std::size_t i = 0; i < rule.within.size(); ++i)
      text +=
          (i == 0 ? " (inside " : " inside ") + std::string(rule.within[i]) + (i + 1 == rule.within.size() ? ")" : "");
    text += "\n";
    for (const WrittenDeclaration& d : rule.declarations) {
      // front() needs at least one outcome for each declaration. The first shares the
      // declaration's line, and the loop below starts at 1 for the rest.
      text += "  " + padded(std::string(d.text), 36) + loweringOutcomeText(d.outcomes.front(), d.atRule) + "\n";
      for (std::size_t i = 1; i < d.outcomes.size(); ++i)
        text += "    for another selector: " + loweringOutcomeText(d.outcomes[i], d.atRule) + "\n";
    }
    out.write(text);
  }
  out.write("\n");
}

void writeLoweringJson(const std::string& source, const LoweringExplanation& lowering, JsonWriter& json,
                       OutputFile& out) {
  json.key("lowering");
  json.beginObject();
  json.member("source", source);
  json.key("rules");
  json.beginArray();
  for (const WrittenRule& rule : lowering.rules()) {
    json.beginObject();
    json.member("rule", rule.number);
    json.member("block", rule.prelude);
    json.key("within");
    json.beginArray();
    for (const std::string_view around : rule.within) json.value(around);
    json.endArray();
    json.key("declarations");
    json.beginArray();
    for (const WrittenDeclaration& d : rule.declarations) {
      json.beginObject();
      json.member("text", d.text);
      json.key("lowering");
      json.beginArray();
      for (const LoweringOutcome& outcome : d.outcomes) {
        json.beginObject();
        json.member("fate", loweringFateName(outcome.fate, d.atRule));
        // The key is left out where there is no text, rather than given an empty string.
        if (!outcome.written.empty()) json.member("written", outcome.written);
        json.endObject();
      }
      json.endArray();
      json.endObject();
    }
    json.endArray();
    json.endObject();
    if (json.buffered() >= kFlushBytes) out.write(json.take());
  }
  json.endArray();
  json.key("summary");
  json.beginObject();
  json.member("declarations", lowering.summary().declarations);
  // The members follow the entries of byFate in its order, so a fate without an entry has no
  // member here.
  for (const auto& [fate, count] : lowering.summary().byFate) json.member(loweringFateKey(fate), count);
  json.member("deeperNotListed", lowering.summary().deeperNotListed);
  json.endObject();
  // Closes the lowering member only; the caller's object stays open for the members
  // writeExplanationJson adds.
  json.endObject();
}

}  // namespace orvtool
