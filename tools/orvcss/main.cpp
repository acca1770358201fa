// orvcss: a command-line host for the style-sheet filter.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "orvcss/ansi_text.h"
#include "orvcss/closest_name.h"
#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/summary.h"
#include "orvcss/tool_error.h"

namespace {

using namespace orvtool;
namespace fs = std::filesystem;

// A path made from a plain std::string would be read in the ANSI code page on Windows; one made
// from a u8string is read as UTF-8, so names beyond ASCII survive.
fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::vector<fs::path> pathsOf(const std::vector<std::string>& texts) {
  std::vector<fs::path> paths;
  for (const std::string& text : texts) paths.push_back(pathOf(text));
  return paths;
}

// An option that was not given leaves its text empty, and that becomes no path at all. A "-" is
// passed on as a path, for the code that opens the stream to recognise.
std::optional<fs::path> optionalPath(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return pathOf(text);
}

// --encoding of a command that reads CSS.
void addEncodingOption(CLI::App* command, std::string& encoding) {
  // The option keeps a reference to encoding and writes it during parse, so the caller's string
  // must outlive the parse. Other names than these four are refused there.
  command
      ->add_option("--encoding", encoding,
                   "how to read the style sheet: auto (the default: a byte-order mark, else an @charset at the start, "
                   "else UTF-8 where the text is valid UTF-8 beyond ASCII, else ANSI), ansi, utf-8 or utf-16")
      ->type_name("ENC")
      ->check(CLI::IsMember({"auto", "ansi", "utf-8", "utf-16"}).description(""));
}

TextEncoding encodingOf(const std::string& name) { return encodingNamed(name).value_or(TextEncoding::Auto); }

// The tool's own help, not that of the command given (help).
std::string topHelp(const CLI::App& app) {
  // App::help would hand over to the subcommand that was parsed, so "orvcss help" would print the
  // help of help itself. Calling the formatter directly avoids that.
  return app.get_formatter()->make_help(&app, "orvcss", CLI::AppFormatMode::Normal);
}

// "imprt is not a command: did you mean import?"
std::string notACommand(const std::string& word, const std::vector<std::string>& commands) {
  // Where no command is close enough there is no suggestion, and the message ends after "is not a
  // command".
  const std::optional<std::string> meant = closestName(word, commands);
  return "\"" + word + "\" is not a command" + (meant ? ": did you mean " + *meant + "?" : "");
}

void fail(const std::string& message) { std::fputs(("orvcss: " + message + "\n").c_str(), stderr); }

// A bad command line: its message and the help to read, that of the command given.
int usageFailure(const std::string& message, const CLI::App& app) {
  // Called without a filter, get_subcommands gives the commands parsed so far: none when the first
  // word was refused before the parse, and then the tool's own help is named. "orvcss pack"
  // without its options ends in "(see orvcss pack --help)".
  const std::vector<CLI::App*> given = app.get_subcommands();
  const std::string help = given.empty() || given.front()->get_name() == "help"
                               ? "orvcss --help"
                               : "orvcss " + given.front()->get_name() + " --help";
  fail(message + " (see " + help + ")");
  // 2 tells a bad command line from a command that failed, for which main returns 1.
  return 2;
}

// Declares the commands, parses the arguments into the locals below, then hands those of the
// command given to its run function. The result is the exit status; exceptions other than parse
// and usage errors pass through to main.
int run(const std::vector<std::string>& arguments) {
  CLI::App app("orvcss: imports CSS style sheets into host style records and exports host styles as CSS", "orvcss");
  // Zero commands must be allowed here, or --version alone would not parse. Having neither is
  // refused by hand after the parse.
  app.require_subcommand(0, 1);
  // On Windows CLI11 would take /path for an option.
  app.allow_windows_style_options(false);
  bool version = false;
  app.add_flag("--version", version, "show the tool's version and the document versions export accepts");
  const std::string stdio = " (- for standard input)";

  // CLI11 holds references to these locals, as to those of the other commands, so they must stay
  // in scope until app.parse has run. What the user leaves out keeps the value set here.
  ImportOptions importOptions;
  std::vector<std::string> importInputs;
  std::string importOutput, importOutDir;
  CLI::App* import = app.add_subcommand("import", "import style sheets and show their records");
  import->add_option("STYLE.css", importInputs, "style sheets (several need --out-dir)" + stdio)->required();
  import->add_flag("--json", importOptions.json,
                   "show the records as JSON (with -o: show them; with --out-dir: also write DIR/<name>.json)");
  import->add_option("-o,--output", importOutput,
                     "write the raw record block to this file (- for standard output) and show a summary");
  import->add_flag("--list", importOptions.list, "with -o: show the records as well");
  import->add_option("--out-dir", importOutDir, "convert every style sheet in parallel into DIR/<name>.bin");
  import->add_flag("--explain", importOptions.explain,
                   "show what became of each declaration of the sheet, rule by rule (with --json: as JSON)");
  std::string importEncoding = "auto";
  addEncodingOption(import, importEncoding);
  const std::string modernHelp =
      "lower the style sheet first (Orv_ImportModern): custom properties, rem, calc(), "
      "modern colours, @media print, nesting";
  // One flag serves import, roundtrip and preview: at most one command is accepted in a run, so
  // they cannot disturb each other.
  bool modern = false;
  import->add_flag("--modern", modern, modernHelp);

  std::string packInput, packOutput;
  // Wider than the 16-bit version it ends up in, so that 65536 reaches the range check and is
  // refused.
  unsigned packVersion = 0;
  PackOptions packOptions;
  CLI::App* pack = app.add_subcommand("pack", "wrap a record block into a minimal document block");
  pack->add_option("RECORDS.bin", packInput, "a record block, as import -o writes it" + stdio)->required();
  pack->add_option("-o,--output", packOutput, "the document block to write (- for standard output)")->required();
  pack->add_option("--document-version", packVersion,
                   "the document block's formatVersion, a number from 0 to 65535 (by default the newest the "
                   "filter accepts)")
      ->type_name("N")
      ->check(CLI::Range(0u, 65535u).description(""));
  pack->add_flag("--skip-refused", packOptions.skipRefused,
                 "leave out the styles whose names export refuses, naming each on standard error");

  std::string exportInput, exportOutput;
  CLI::App* exportCommand = app.add_subcommand("export", "export the styles of a document block as CSS");
  exportCommand->add_option("DOCUMENT.bin", exportInput, "a document block, as pack writes it" + stdio)->required();
  exportCommand->add_option("-o,--output", exportOutput, "write the CSS to this file instead of standard output");
  std::string exportEncoding = "ansi";
  exportCommand
      ->add_option(
          "--encoding", exportEncoding,
          "ansi (the default: the filter's text as it is, in the ANSI code page) or utf-8 (converted to UTF-8)")
      ->type_name("ENC")
      ->check(CLI::IsMember({"ansi", "utf-8"}).description(""));

  RoundtripOptions roundtripOptions;
  std::string roundtripInput, roundtripOutput;
  CLI::App* roundtrip = app.add_subcommand("roundtrip", "import, pack and export, and show the CSS that comes back");
  roundtrip->add_option("STYLE.css", roundtripInput, "a style sheet" + stdio)->required();
  roundtrip->add_option("-o,--output", roundtripOutput, "write the CSS to this file instead of standard output");
  roundtrip->add_flag("--skip-refused", roundtripOptions.skipRefused,
                      "leave out the styles whose names export refuses, naming each on standard error");
  roundtrip->add_flag("--report", roundtripOptions.report,
                      "show what the trip keeps and loses, style by style, in place of the CSS");
  roundtrip->add_flag("--json", roundtripOptions.json, "with --report: the report as JSON");
  std::string roundtripEncoding = "auto";
  addEncodingOption(roundtrip, roundtripEncoding);
  roundtrip->add_flag("--modern", modern, modernHelp);

  std::string previewInput, previewOutput;
  CLI::App* preview = app.add_subcommand("preview", "draw a style sheet's records or a document's styles as HTML");
  preview->add_option("INPUT", previewInput, "a style sheet, or a document block as pack writes it" + stdio)
      ->required();
  preview->add_option("-o,--output", previewOutput, "write the page to this file instead of standard output");
  std::string previewEncoding = "auto";
  addEncodingOption(preview, previewEncoding);
  preview->add_flag("--modern", modern, modernHelp);

  std::string lowerInput, lowerOutput;
  CLI::App* lower =
      app.add_subcommand("lower", "show the style sheet the filter's lowering stage makes for a printed page");
  lower->add_option("STYLE.css", lowerInput, "a style sheet" + stdio)->required();
  lower->add_option("-o,--output", lowerOutput, "write the lowered CSS to this file instead of standard output");
  std::string lowerEncoding = "auto";
  addEncodingOption(lower, lowerEncoding);

  bool infoJson = false;
  CLI::App* info = app.add_subcommand("info", "show the filter's information record");
  info->add_flag("--json", infoJson, "as JSON");

  std::string helpTopic;
  CLI::App* help = app.add_subcommand("help", "show this help, or the help of a command");
  help->add_option("COMMAND", helpTopic, "the command whose help to show");

  // Shared like modern. lower, info and help do not take it, so with them it stays false.
  bool quiet = false;
  for (CLI::App* command : {import, pack, exportCommand, roundtrip, preview}) {
    command->add_flag("-q,--quiet", quiet, "print no summary or progress on standard error");
  }

  // Without a command the tool says what it does; a word that is no command is most likely
  // a mistyped one (CLI11 would call it an unexpected argument).
  if (arguments.size() <= 1) {
    writeStandardOutput(topHelp(app));
    return 0;
  }
  // An empty filter lists every command declared, parsed or not; the call without an argument
  // would give none at this point.
  std::vector<std::string> commandNames;
  for (const CLI::App* command : app.get_subcommands({})) commandNames.push_back(command->get_name());
  // At this level only flags without a value exist, so the first word without a dash must be the
  // command: in "orvcss --version imprt" it is imprt. An empty argument counts as a word too. The
  // size check above makes begin() + 1 valid.
  const auto firstWord = std::find_if(arguments.begin() + 1, arguments.end(),
                                      [](const std::string& a) { return a.empty() || a.front() != '-'; });
  if (firstWord != arguments.end() &&
      std::find(commandNames.begin(), commandNames.end(), *firstWord) == commandNames.end()) {
    return usageFailure(notACommand(*firstWord, commandNames), app);
  }

  try {
    // CLI11 takes the arguments after the program's name, last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // The program's name is now last and goes: {"orvcss", "info", "--json"} becomes {"--json",
    // "info"}.
    if (!reversed.empty()) reversed.pop_back();
    app.parse(reversed);
    // Thrown inside the try, so it is reported like CLI11's own parse errors, with exit status 2.
    if (!version && app.get_subcommands().empty()) {
      throw CLI::RequiredError("a command (import, pack, export, roundtrip, preview, lower or info)");
    }
  } catch (const CLI::Success& e) {
    // --help arrives as an exception as well. Success derives from ParseError, so it must be
    // caught first, or asking for help would count as a usage error; exit prints the text and
    // returns 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return usageFailure(e.what(), app);
  }

  // An App tests true once it was parsed. Help is answered before the host is made, so it needs
  // nothing from it.
  if (*help) {
    if (helpTopic.empty()) {
      writeStandardOutput(topHelp(app));
      return 0;
    }
    // get_subcommand throws for a name it does not know; checking first gives the same suggestion
    // as a mistyped command.
    if (std::find(commandNames.begin(), commandNames.end(), helpTopic) == commandNames.end()) {
      return usageFailure(notACommand(helpTopic, commandNames), app);
    }
    // The argument is put before the command's name, so the usage line reads "orvcss import".
    writeStandardOutput(app.get_subcommand(helpTopic)->help("orvcss"));
    return 0;
  }
  // Set before any command runs, since commands take no quiet option of their own.
  setQuiet(quiet);

  try {
    std::unique_ptr<Host> host = makeHost();
    convertTextWith(*host);
    // --version stands alone. With a command, as in "orvcss --version info", it is a usage error,
    // except for help, which has already returned above.
    if (version && app.get_subcommands().empty()) return runVersion(*host);
    if (version) throw UsageError("--version comes without a command");
    // The run functions get --modern through the host, not as an argument, so this must come
    // before the dispatch. It is false for commands without the flag.
    host->modernImport = modern;
    // At most one of these tests is true, so their order does not matter.
    if (*lower) return runLower(*host, pathOf(lowerInput), optionalPath(lowerOutput), encodingOf(lowerEncoding));
    if (*import) {
      importOptions.inputs = pathsOf(importInputs);
      importOptions.output = optionalPath(importOutput);
      importOptions.outDir = optionalPath(importOutDir);
      importOptions.encoding = encodingOf(importEncoding);
      return runImport(*host, importOptions);
    }
    if (*pack) {
      // 0 is a version the user may ask for, so the count, not the value, tells whether the option
      // was given; otherwise options.version keeps its default. The range check makes the cast
      // lossless.
      if (pack->count("--document-version")) packOptions.version = static_cast<std::uint16_t>(packVersion);
      return runPack(*host, pathOf(packInput), pathOf(packOutput), packOptions);
    }
    if (*exportCommand) {
      return runExport(*host, {pathOf(exportInput), optionalPath(exportOutput), exportEncoding == "utf-8"});
    }
    if (*roundtrip) {
      roundtripOptions.input = pathOf(roundtripInput);
      roundtripOptions.output = optionalPath(roundtripOutput);
      roundtripOptions.encoding = encodingOf(roundtripEncoding);
      return runRoundtrip(*host, roundtripOptions);
    }
    if (*preview) {
      return runPreview(*host, pathOf(previewInput), optionalPath(previewOutput), encodingOf(previewEncoding));
    }
    // Only info gets here: the other commands have returned, and a line with neither command nor
    // --version was refused after the parse.
    return runInfo(*host, infoJson);
  } catch (const UsageError& e) {
    // Commands may throw UsageError too, for combinations the parser does not check; the message
    // then names the help of the command given.
    return usageFailure(e.what(), app);
  }
}

}  // namespace

// Reading the arguments is inside the try as well, so a failure there is reported and gives 1 like
// any other.
int main(int argc, char** argv) {
  try {
    return run(utf8Arguments(argc, argv));
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  } catch (...) {
    fail("unexpected failure");
    return 1;
  }
}
