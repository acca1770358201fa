/*
 * Runs the import of one style sheet, or hands over to the batch import when an output directory
 * is given. Conflicting options are refused before the sheet is read. After that there are two
 * paths: the explanation, which lowers the text first for a modern import and then works out what
 * the records carry, and the plain import, whose record block is written to a file, listed, or
 * both.
 */
#include "orvcss/commands.h"
#include "orvcss/explanation_output.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/json_writer.h"
#include "orvcss/listing.h"
#include "orvcss/lowering_explanation.h"
#include "orvcss/output_file.h"
#include "orvcss/summary.h"

namespace orvtool {

int runImport(Host& host, const ImportOptions& options) {
  if (options.explain && options.outDir) throw UsageError("--explain goes with one style sheet, not --out-dir");
  if (options.outDir) return runBatchImport(host, options);
  if (options.inputs.size() != 1) throw UsageError("several style sheets need --out-dir DIR");
  if (options.list && !options.output) throw UsageError("--list goes with -o: without it the listing is printed");
  const std::filesystem::path& input = options.inputs.front();
  // Without -o the listing is the only result, so it is always made; with -o it takes --list or
  // --json.
  const bool listed = !options.output || options.list || options.json;
  if (options.output) {
    refuseOutputOntoInput(*options.output, {input});
    refuseBinaryOntoTerminal(host, *options.output, "the record block");
    if (listed && isStandardStream(*options.output)) {
      throw UsageError("the record block goes to standard output (-o -): the listing cannot go there too");
    }
  }
  const std::string source = displayPath(input);
  if (options.explain) {
    if (options.output) throw UsageError("--explain goes without -o: it explains, in place of the records");
    std::vector<std::uint8_t> text = filterText(readFile(host, input), options.encoding, input);
    OutputFile out(host, "-");
    JsonWriter json;
    // The lowering and the explanation go through this one writer into a single object, so their
    // order here is their order in the output.
    if (options.json) json.beginObject();
    if (host.modernImport) {
      // What the lowering did to the sheet as written, as the stage tells it, explained once the
      // filter has lowered the sheet and the sheet has gone but for the explanation's own text;
      // written, and gone before the lowered text is imported.
      std::string written = utf8TextOf(text);
      std::vector<std::uint8_t> lowered = lowerForImport(host, input, text);
      // From here on text is the lowered sheet, so the import and the explanation below both work
      // on what the lowering produced, not on the sheet as written.
      text = std::move(lowered);
      const LoweringExplanation lowering(std::move(written));
      if (options.json) {
        writeLoweringJson(source, lowering, json, out);
      } else {
        writeLoweringText(source, lowering, out);
      }
    }
    // The records go once it is known what each carries, before the sheet is read again.
    RecordsCarrying carried = whatRecordsCarry(host.modernImport ? importLoweredText(host, input, text)
                                                                 : importStyleSheetOf(host, input, text));
    const std::string read = textTheFilterReads(text);
    // The swap with an empty vector gives the memory back, which clear() need not do; read holds
    // its own copy of what is still needed.
    std::vector<std::uint8_t>().swap(text);
    const SheetExplanation explanation(read, std::move(carried));
    const std::string explained = host.modernImport ? source + " (lowered)" : source;
    if (options.json) {
      writeExplanationJson(explained, explanation, json, out);
    } else {
      writeExplanationText(explained, explanation, out);
    }
    out.commit();
    return 0;
  }
  const CheckedRecordBlock imported = importStyleSheetFile(host, input, options.encoding);
  // The block is written before the listing starts, so if this throws nothing is listed.
  if (options.output) writeFile(host, *options.output, imported.bytes());
  if (listed) {
    OutputFile out(host, "-");
    RecordProgress progress(host, imported.recordCount());
    if (options.json) {
      writeListingJson(source, imported, out, progress);
    } else {
      writeListingText(source, imported, out, progress);
    }
    out.commit();
  } else if (!isStandardStream(*options.output)) {
    // Reached when -o names a file and no listing was asked for. With -o - there is no summary at
    // all.
    printSummary(listingSummary(source, imported) + ", written to " + displayPath(*options.output));
  }
  return 0;
}

}  // namespace orvtool
