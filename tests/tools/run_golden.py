#!/usr/bin/env python3
"""Golden tests of the orvcss command-line tool.

Runs the tool (natively, or orvcss.exe under an emulator such as wine64) on the examples and
on small fixtures, and compares what it prints and writes with the expected files under
tests/tools/golden/. With ORVCSS_REBASELINE=1 (or --rebaseline) the expected files, and the
committed example document block, are rewritten from the tool's output instead: review the
diff of every rebaseline by hand before committing it.
"""

import argparse
import json
import os
import pty
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

EXAMPLES = ["report", "letter", "manuscript"]


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


class Tool:
    def __init__(self, path, emulator):
        self.command = ([emulator] if emulator else []) + [path]
        self.native = not emulator
        self.env = dict(os.environ, WINEDEBUG="-all")

    def run(self, *args, cwd, stderr=subprocess.PIPE):
        return subprocess.run(self.command + [str(a) for a in args], cwd=cwd, env=self.env,
                              stdout=subprocess.PIPE, stderr=stderr, timeout=300)

    def ok(self, *args, cwd):
        result = self.run(*args, cwd=cwd)
        if result.returncode != 0:
            raise Failure(f"orvcss {' '.join(map(str, args))} exited {result.returncode}: "
                          f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout


class Golden:
    def __init__(self, directory, rebaseline):
        self.directory = directory
        self.rebaseline = rebaseline

    def check(self, name, actual, path=None):
        path = path or self.directory / name
        if self.rebaseline:
            if not path.exists() or path.read_bytes() != actual:
                path.write_bytes(actual)
                print(f"rebaselined {path}")
            return
        if not path.exists():
            raise Failure(f"{path} is missing (run with ORVCSS_REBASELINE=1 to create it)")
        expected = path.read_bytes()
        if expected != actual:
            raise Failure(f"{path.name} differs from the tool's output:\n{first_difference(expected, actual)}")


def first_difference(expected, actual):
    e, a = expected.decode(errors="replace").splitlines(), actual.decode(errors="replace").splitlines()
    for number, (x, y) in enumerate(zip(e, a), 1):
        if x != y:
            return f"  line {number}: expected {x!r}\n  line {number}:   actual {y!r}"
    return f"  expected {len(e)} lines ({len(expected)} bytes), got {len(a)} lines ({len(actual)} bytes)"


def record_block(records):
    """A record block of bare records: (name, styleKind) pairs, no fields set, no items."""
    body = b""
    for name, kind in records:
        units = (name + "\0").encode("utf-16-le")
        header = bytearray(274)
        struct.pack_into("<IH", header, 0, 274 + len(units), kind)
        struct.pack_into("<II", header, 142, 0x40000000, 0x50000000)
        struct.pack_into("<H", header, 246, len(units))
        body += bytes(header) + units
    return struct.pack("<III", 12 + len(body), 12, len(records)) + body


# ---- the tests: each takes the context and raises Failure ------------------------------

def test_import_listing(c):
    for name in EXAMPLES:
        c.golden.check(f"import_{name}.txt", c.tool.ok("import", f"examples/{name}.css", cwd=c.source))


def test_import_json(c):
    out = c.tool.ok("import", "examples/report.css", "--json", cwd=c.source)
    c.golden.check("import_report.json", out)
    check_json_shape(json.loads(out))


def check_json_shape(doc):
    def keys(obj, expected, where, optional=()):
        got = [k for k in obj if k not in optional]
        if got != expected:
            raise Failure(f"{where}: keys {got}, expected {expected}")

    keys(doc, ["source", "blockSize", "recordCount", "records"], "top level")
    if doc["recordCount"] != len(doc["records"]):
        raise Failure("recordCount does not count the records")
    offset = 12
    for r in doc["records"]:
        where = f"record {r.get('name')!r}"
        keys(r, ["name", "offset", "recordSize", "styleKind", "kind", "basedOn", "charAttrMask", "paraAttrMask",
                 "fields", "items"], where)
        if r["offset"] != offset:
            raise Failure(f"{where}: offset {r['offset']}, expected {offset}")
        offset += r["recordSize"]
        if r["kind"] not in ("paragraph", "character", "none", "unknown"):
            raise Failure(f"{where}: kind {r['kind']!r}")
        for f in r["fields"]:
            keys(f, ["field", "value", "css"], where)
        item_end = None
        for i in r["items"]:
            keys(i, ["offset", "itemSize", "itemKind", "itemValue", "payloadType", "attribute", "value", "css"],
                 where, optional=("unit", "cell"))
            if item_end is not None and i["offset"] != item_end:
                raise Failure(f"{where}: items are not contiguous")
            item_end = i["offset"] + i["itemSize"]
            if "cell" in i:
                keys(i["cell"], ["mask", "slots"], where)
                for s in i["cell"]["slots"]:
                    keys(s, ["slot", "value", "css", "given"], where)
        if item_end is not None and item_end != r["recordSize"]:
            raise Failure(f"{where}: items end at {item_end}, not at recordSize {r['recordSize']}")
    if offset != doc["blockSize"]:
        raise Failure(f"blockSize {doc['blockSize']} is not 12 plus the record sizes ({offset})")


def test_pack_matches_committed_example(c):
    records, document = c.temp / "report.records.bin", c.temp / "report.document.bin"
    c.tool.ok("import", "examples/report.css", "-o", records, cwd=c.source)
    c.tool.ok("pack", records, "-o", document, cwd=c.source)
    c.golden.check(None, document.read_bytes(), path=c.source / "examples" / "report.document.bin")


def test_export_to_memory_and_file(c):
    memory = c.tool.ok("export", "examples/report.document.bin", cwd=c.source)
    c.golden.check("export_report.css", memory)
    # The tool opens the file without cutting it; the filter cuts it where the text begins.
    target = c.temp / "export.css"
    target.write_bytes(b"stale text that is longer than nothing " * 400)
    if c.tool.ok("export", "examples/report.document.bin", "-o", target, cwd=c.source) != b"":
        raise Failure("export -o printed something")
    if target.read_bytes() != memory:
        raise Failure("export -o wrote other bytes than export to standard output")


def test_roundtrip(c):
    # The round trip of report.css is the export of its committed document block.
    for name, golden in [("report", "export_report.css"), ("letter", "roundtrip_letter.css"),
                         ("manuscript", "roundtrip_manuscript.css")]:
        c.golden.check(golden, c.tool.ok("roundtrip", f"examples/{name}.css", cwd=c.source))


def test_info(c):
    c.golden.check("info.txt", c.tool.ok("info", cwd=c.source))
    c.golden.check("info.json", c.tool.ok("info", "--json", cwd=c.source))


def test_utf16_input_imports_like_8bit(c):
    text = (c.source / "examples" / "letter.css").read_text(encoding="ascii")
    for name, data in [("le.css", b"\xff\xfe" + text.encode("utf-16-le")), ("be.css", b"\xfe\xff" +
                                                                              text.encode("utf-16-be"))]:
        (c.temp / name).write_bytes(data)
        wide = c.tool.ok("import", name, cwd=c.temp).replace(name.encode(), b"examples/letter.css", 1)
        if wide != c.tool.ok("import", "examples/letter.css", cwd=c.source):
            raise Failure(f"UTF-16 input {name} gives other records than the 8-bit text")


def test_batch(c):
    work = c.temp / "batch"
    work.mkdir()
    inputs = []
    for i in range(48):
        name = f"sheet{i:02}.css"
        (work / name).write_bytes((c.source / "examples" / f"{EXAMPLES[i % 3]}.css").read_bytes())
        inputs.append(name)
    (work / "empty.css").write_bytes(b"")
    inputs[10:10] = ["empty.css", "missing.css"]
    result = c.tool.run("import", "--json", "--out-dir", "out", *inputs, cwd=work)
    if result.returncode == 0:
        raise Failure("a batch with failures exited 0")
    c.golden.check("batch_summary.txt", result.stderr)
    if result.stdout:
        raise Failure("batch mode printed records on standard output")
    singles = {}
    for i, name in enumerate(n for n in inputs if n.startswith("sheet")):
        example = EXAMPLES[int(name[5:7]) % 3]
        if example not in singles:
            records = c.temp / f"{example}.single.bin"
            c.tool.ok("import", f"examples/{example}.css", "-o", records, cwd=c.source)
            singles[example] = records.read_bytes()
        stem = work / "out" / name[:-4]
        if Path(f"{stem}.bin").read_bytes() != singles[example]:
            raise Failure(f"{stem}.bin differs from the single import of {example}.css")
        listing = c.tool.ok("import", "--json", name, cwd=work)
        if Path(f"{stem}.json").read_bytes() != listing:
            raise Failure(f"{stem}.json differs from import --json {name}")
    for name in ("empty", "missing"):
        if (work / "out" / f"{name}.bin").exists():
            raise Failure(f"a failed import wrote out/{name}.bin")

    ok = c.tool.run("import", "--out-dir", "out2", "sheet00.css", "sheet01.css", cwd=work)
    if ok.returncode != 0 or ok.stderr != b"imported 2 style sheets into out2\n":
        raise Failure(f"a clean batch: exit {ok.returncode}, {ok.stderr!r}")


def test_batch_on_the_corpus(c):
    """The real-world style sheets of ../shared/corpus, when it is there."""
    corpus = c.source.parent / "shared" / "corpus"
    sheets = sorted(corpus.glob("*.css"))
    if not sheets:
        raise Skipped(f"no style sheets in {corpus}")
    result = c.tool.run("import", "--json", "--out-dir", c.temp, *sheets, cwd=c.source)
    if result.returncode != 0:
        raise Failure(f"batch import of the corpus: {result.stderr.decode(errors='replace')}")
    for sheet in sheets:
        check_json_shape(json.loads((c.temp / f"{sheet.stem}.json").read_bytes()))
        if not (c.temp / f"{sheet.stem}.bin").stat().st_size:
            raise Failure(f"{sheet.stem}.bin is empty")


def test_batch_progress_on_a_terminal(c):
    if not c.tool.native:
        raise Skipped("the emulator's console is not a terminal of this process")
    work = c.temp / "tty"
    work.mkdir()
    for i in range(20):
        (work / f"s{i}.css").write_bytes((c.source / "examples" / "report.css").read_bytes())
    master, slave = pty.openpty()
    result = c.tool.run("import", "--out-dir", "out", *[f"s{i}.css" for i in range(20)], cwd=work, stderr=slave)
    os.close(slave)
    seen = b""
    try:
        while chunk := os.read(master, 4096):
            seen += chunk
    except OSError:
        pass
    os.close(master)
    if result.returncode != 0 or b"] " not in seen or b"/20" not in seen or b"imported 20 style sheets" not in seen:
        raise Failure(f"no progress bar on a terminal: {seen!r}")


def test_no_input_crashes_the_tool(c):
    """Cut and scrambled inputs end in a clean failure or a success, never a crash."""
    document = (c.source / "examples" / "report.document.bin").read_bytes()
    records = c.temp / "records.bin"
    c.tool.ok("import", "examples/letter.css", "-o", records, cwd=c.source)
    block = records.read_bytes()
    scrambled = bytes((b * 7 + 13) & 0xFF for b in document)
    cases = [("export", document[:n]) for n in (0, 1, 14, 15, 40, 66, 300, len(document) - 1)]
    cases += [("pack", block[:n]) for n in (0, 11, 12, 285, len(block) - 1)]
    cases += [("export", scrambled), ("pack", scrambled), ("import", bytes(range(1, 256)) * 8)]
    problems = []
    for number, (command, data) in enumerate(cases):
        name = f"input{number}.bin"
        (c.temp / name).write_bytes(data)
        args = [command, name] + (["-o", "out.bin"] if command == "pack" else [])
        result = c.tool.run(*args, cwd=c.temp)
        lines = result.stderr.decode(errors="replace").splitlines()
        if result.returncode not in (0, 1) or (result.returncode == 1 and len(lines) != 1):
            problems.append(f"{command} of {len(data)} bytes: exit {result.returncode}, stderr {lines}")
    if problems:
        raise Failure("\n".join(problems))


# Each row: name, files to make in the work directory, arguments, exit status, and a
# pattern of the one line on standard error.
def error_cases(c):
    two_records = record_block([("Body Text", 1), ("Text/Body", 1)])
    return [
        ("missing input", {}, ["import", "missing.css"], 1,
         r"orvcss: missing\.css: cannot read: No such file or directory"),
        ("directory as input", {"dir/x": b""}, ["import", "dir"], 1, r"orvcss: dir: cannot read: .+"),
        ("empty style sheet", {"empty.css": b""}, ["import", "empty.css"], 1,
         r"orvcss: import of empty\.css failed: BadInput \(1\): the input handed over is missing or malformed"),
        ("no rule", {"none.css": b"/* nothing */"}, ["import", "none.css"], 1,
         r"orvcss: import of none\.css failed: Failed \(9\): .+"),
        ("unwritable record block", {}, ["import", f"{c.source}/examples/letter.css", "-o", "nodir/x.bin"], 1,
         r"orvcss: nodir/x\.bin: cannot write: No such file or directory"),
        ("pack of a damaged block", {"cut.bin": two_records[:-3]}, ["pack", "cut.bin", "-o", "doc.bin"], 1,
         r"orvcss: cut\.bin: not a well-formed record block: .+"),
        ("version too new", {"two.bin": two_records}, ["pack", "two.bin", "-o", "new.bin", "--version", "1801"],
         0, None),
        ("export of a too new version", {}, ["export", "new.bin"], 1,
         r"orvcss: export of new\.bin failed: VersionTooNew \(10\): .+"),
        ("version too old", {}, ["pack", "two.bin", "-o", "old.bin", "--version", "899"], 0, None),
        ("export of a too old version", {}, ["export", "old.bin"], 1,
         r"orvcss: export of old\.bin failed: BadInput \(1\): .+"),
        ("export of a short block", {"short.bin": b"\x84\x03" + bytes(12)}, ["export", "short.bin"], 1,
         r"orvcss: export of short\.bin failed: BadInput \(1\): .+"),
        ("packed refused name", {}, ["pack", "two.bin", "-o", "slash.bin"], 0, None),
        ("refused style name", {}, ["export", "slash.bin"], 1,
         r"orvcss: export of slash\.bin failed: BadStyleName \(11\): a style name cannot be turned into a "
         r"selector: style 2 \"Text/Body\" holds '/'"),
        ("unopenable export file", {}, ["export", "slash.bin", "-o", "nodir/x.css"], 1,
         r"orvcss: nodir/x\.css: cannot open for writing: .+"),
        ("missing file operand", {}, ["import"], 2, r"orvcss: .*STYLE\.css.* \(see orvcss --help\)"),
        ("several sheets without a directory", {}, ["import", "a.css", "b.css"], 2,
         r"orvcss: several style sheets need --out-dir DIR \(see orvcss --help\)"),
        ("two inputs of one name", {}, ["import", "--out-dir", "o", "a/x.css", "b/x.css"], 2,
         r"orvcss: a/x\.css and b/x\.css would both write o[/\\]x\.bin \(see orvcss --help\)"),
        ("unknown command", {}, ["frobnicate"], 2, r"orvcss: .+ \(see orvcss --help\)"),
    ]


def test_errors(c):
    work = c.temp / "errors"
    work.mkdir()
    problems = []
    for name, files, args, status, pattern in error_cases(c):
        for relative, data in files.items():
            (work / relative).parent.mkdir(parents=True, exist_ok=True)
            (work / relative).write_bytes(data)
        result = c.tool.run(*args, cwd=work)
        err = result.stderr.decode(errors="replace")
        if result.returncode != status:
            problems.append(f"{name}: exit {result.returncode}, expected {status} ({err.strip()})")
        elif pattern and not re.fullmatch(pattern + r"\r?\n", err):
            problems.append(f"{name}: stderr {err!r} does not match {pattern!r}")
    if problems:
        raise Failure("\n".join(problems))


TESTS = [
    test_import_listing,
    test_import_json,
    test_pack_matches_committed_example,
    test_export_to_memory_and_file,
    test_roundtrip,
    test_info,
    test_utf16_input_imports_like_8bit,
    test_batch,
    test_batch_on_the_corpus,
    test_batch_progress_on_a_terminal,
    test_errors,
    test_no_input_crashes_the_tool,
]


class Context:
    pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="the orvcss program")
    parser.add_argument("--emulator", default="", help="runs the program, e.g. wine64 for orvcss.exe")
    parser.add_argument("--source-dir", required=True, type=Path)
    parser.add_argument("--rebaseline", action="store_true", default=os.environ.get("ORVCSS_REBASELINE") == "1")
    parser.add_argument("tests", nargs="*", help="names of tests to run (default: all)")
    options = parser.parse_args()

    failed = 0
    with tempfile.TemporaryDirectory(prefix="orvcss-golden-") as temp:
        for test in TESTS:
            if options.tests and test.__name__ not in options.tests:
                continue
            c = Context()
            c.tool = Tool(os.path.abspath(options.tool), options.emulator)
            c.source = options.source_dir.resolve()
            c.golden = Golden(c.source / "tests" / "tools" / "golden", options.rebaseline)
            c.temp = Path(temp) / test.__name__
            c.temp.mkdir()
            try:
                test(c)
                print(f"ok      {test.__name__}")
            except Skipped as e:
                print(f"skipped {test.__name__}: {e}")
            except (Failure, subprocess.TimeoutExpired, OSError, ValueError) as e:
                failed += 1
                print(f"FAILED  {test.__name__}: {e}")
    print(f"{len(TESTS) if not options.tests else len(options.tests)} tests, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
