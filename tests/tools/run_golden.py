#!/usr/bin/env python3
"""Golden tests of the orvcss command-line tool.

Runs the tool (natively, or orvcss.exe under an emulator such as wine64) on the examples and
on small fixtures, and compares what it prints and writes with the expected files under
tests/tools/golden/. With ORVCSS_REBASELINE=1 (or --rebaseline) the expected files, and the
committed example document block, are rewritten from the tool's output instead: review the
diff of every rebaseline by hand before committing it.
"""

import argparse
import html
import json
import os
import pty
import re
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

EXAMPLES = ["report", "letter", "manuscript"]


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


def need_sheets(folder):
    """The style sheets of a folder of ../shared; where there are none, the test is skipped,
    or fails under continuous integration (CI=true)."""
    sheets = sorted(folder.glob("*.css"))
    if not sheets:
        message = f"no style sheets in {folder}"
        raise Failure(message + " (CI=true)") if os.environ.get("CI") == "true" else Skipped(message)
    return sheets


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
    """A record block of bare records: (name, styleKind) or (name, styleKind, basedOn), no
    fields set, no items."""
    body = b""
    for name, kind, *based_on in records:
        units = (name + "\0").encode("utf-16-le")
        header = bytearray(274)
        struct.pack_into("<IHxxh", header, 0, 274 + len(units), kind, based_on[0] if based_on else 0)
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
    # Names with the characters JSON escapes, and beyond ASCII, read back as the text listing shows them.
    (c.temp / "names.css").write_bytes('.q\\22 x, .b\\5c y, .t\\9 z, .c\\1 w, .caf\u00e9, .k\\7f v { color: red }'.encode())
    names = [r["name"] for r in json.loads(c.tool.ok("import", "--json", "names.css", cwd=c.temp))["records"]]
    listed = re.findall(r"(?m)^(.+): paragraph style", c.tool.ok("import", "names.css", cwd=c.temp).decode())
    if names != listed or len(names) != 6:
        raise Failure(f"JSON names {names!r}, listed {listed!r}")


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


def test_lowering(c):
    # The lowered text, and import and round trip through the lowering, of a sheet of today.
    lowered = c.tool.ok("lower", "examples/modern.css", cwd=c.source)
    c.golden.check("lower_modern.css", lowered)
    c.golden.check("import_modern.txt", c.tool.ok("import", "--modern", "examples/modern.css", cwd=c.source))
    c.golden.check("roundtrip_modern.css", c.tool.ok("roundtrip", "--modern", "examples/modern.css", cwd=c.source))
    # Importing modern text is importing its lowering.
    lowered_file = c.temp / "lowered.css"
    lowered_file.write_bytes(lowered)
    modern = c.tool.ok("import", "--modern", "--json", "examples/modern.css", cwd=c.source)
    plain = c.tool.ok("import", "--json", lowered_file, cwd=c.source)
    if json.loads(modern)["records"] != json.loads(plain)["records"]:
        raise Failure("import --modern differs from the import of the lowered text")
    # UTF-16 text comes back as UTF-16, the same characters.
    text = (c.source / "examples" / "modern.css").read_text(encoding="ascii")
    wide = c.temp / "modern16.css"
    wide.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
    lowered_wide = c.tool.ok("lower", wide, cwd=c.source)
    if lowered_wide != b"\xff\xfe" + lowered.decode("ascii").encode("utf-16-le"):
        raise Failure("the UTF-16 lowering is not the 8-bit one in UTF-16")
    page = c.tool.ok("preview", "--modern", "examples/modern.css", cwd=c.source).decode()
    if "from the lowering" not in page or 'class="kept lowered"' not in page:
        raise Failure("the preview does not show what the lowering changed")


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


def test_encodings(c):
    """How the tool decides a style sheet's encoding, and export --encoding utf-8."""
    utf8, ansi = ".caf\u00e9 { color: red }\n".encode(), ".caf\u00e9 { color: red }\n".encode("cp1252")
    wide = ".caf\u00e9 { color: red }\n".encode("utf-16-le")
    cases = [  # bytes, arguments, the name of the record
        (utf8, [], ".caf\u00e9"),
        (ansi, [], ".caf\u00e9"),
        (b"\xef\xbb\xbf" + utf8, [], ".caf\u00e9"),
        (b'@charset "UTF-8";\n' + utf8, [], ".caf\u00e9"),
        (b'@charset "windows-1252";\n' + utf8, [], ".caf\u00c3\u00a9"),
        (b"\xff\xfe" + wide, [], ".caf\u00e9"),
        (wide, ["--encoding", "utf-16"], ".caf\u00e9"),
        (utf8, ["--encoding", "ansi"], ".caf\u00c3\u00a9"),
        (ansi, ["--encoding", "ansi"], ".caf\u00e9"),
        (".\u0161\u20ac { color: red }".encode(), ["--encoding", "utf-8"], ".\u0161\u20ac"),
    ]
    problems = []
    for number, (data, args, expected) in enumerate(cases):
        (c.temp / "s.css").write_bytes(data)
        for command in (["import", "--json"], ["import", "--out-dir", f"out{number}", "--json"]):
            result = c.tool.run(*command, "s.css", *args, cwd=c.temp)
            listing = result.stdout if "--out-dir" not in command else (c.temp / f"out{number}" / "s.json").read_bytes()
            name = json.loads(listing)["records"][0]["name"] if result.returncode == 0 else result.stderr
            if name != expected:
                problems.append(f"case {number} ({' '.join(command + args)}): {name!r}, expected {expected!r}")
    (c.temp / "s.css").write_bytes(utf8)
    if not c.tool.ok("roundtrip", "s.css", cwd=c.temp).startswith(b".caf\xe9 {\r\n"):
        problems.append("roundtrip of a UTF-8 sheet does not give the ANSI text of .caf\u00e9")
    if ".caf\u00e9" not in c.tool.ok("preview", "s.css", cwd=c.temp).decode():
        problems.append("the preview of a UTF-8 sheet does not show .caf\u00e9")
    c.tool.ok("import", "s.css", "-o", "s.bin", cwd=c.temp)
    c.tool.ok("pack", "s.bin", "-o", "s.doc", cwd=c.temp)
    exported = c.tool.ok("export", "s.doc", cwd=c.temp)
    if c.tool.ok("export", "s.doc", "--encoding", "utf-8", cwd=c.temp) != exported.decode("cp1252").encode():
        problems.append("export --encoding utf-8 does not write .caf\u00e9 in UTF-8")
    (c.temp / "ansi.css").write_bytes(ansi)
    (c.temp / "odd.css").write_bytes(b"p{}")
    for args, message in [
            (["import", "ansi.css", "--encoding", "utf-8"],
             b"orvcss: ansi.css is not UTF-8: the byte 0xE9 at offset 4 begins no character (see --encoding)\n"),
            (["preview", "odd.css", "--encoding", "utf-16"],
             b"orvcss: odd.css is not UTF-16: it holds an odd number of bytes (see --encoding)\n")]:
        result = c.tool.run(*args, cwd=c.temp)
        if result.returncode != 1 or result.stderr.replace(b"\r\n", b"\n") != message:
            problems.append(f"orvcss {' '.join(args)}: exit {result.returncode}, {result.stderr!r}")
    if problems:
        raise Failure("\n".join(problems))


def test_lower_writes_the_encoding_it_read(c):
    """lower --encoding: the lowered text goes out in the encoding the sheet was read in, though
    the filter is handed UTF-8 as UTF-16."""
    sheet, lowered = ".caf\u00e9, .t\u2713 { margin: 1rem }\n", ".caf\u00e9, .t\u2713 { margin: 12pt }\n"
    latin, latin_lowered = ".caf\u00e9 { margin: 1rem }\n", ".caf\u00e9 { margin: 12pt }\n"
    cases = [  # bytes, arguments, the lowered bytes
        (sheet.encode(), [], lowered.encode()),
        (b"\xef\xbb\xbf" + sheet.encode(), [], b"\xef\xbb\xbf" + lowered.encode()),
        (sheet.encode(), ["--encoding", "utf-8"], lowered.encode()),
        (latin.encode("cp1252"), [], latin_lowered.encode("cp1252")),
        (latin.encode(), ["--encoding", "ansi"], latin_lowered.encode()),
        (sheet.encode("utf-16-le"), ["--encoding", "utf-16"], b"\xff\xfe" + lowered.encode("utf-16-le")),
        (b"\xfe\xff" + sheet.encode("utf-16-be"), [], b"\xfe\xff" + lowered.encode("utf-16-be")),
    ]
    problems = []
    for number, (data, args, expected) in enumerate(cases):
        (c.temp / "s.css").write_bytes(data)
        out = c.tool.ok("lower", "s.css", *args, cwd=c.temp)
        if out != expected:
            problems.append(f"case {number} (lower {' '.join(args)}): {out!r}, expected {expected!r}")
    (c.temp / "ansi.css").write_bytes(latin.encode("cp1252"))
    result = c.tool.run("lower", "ansi.css", "--encoding", "utf-8", cwd=c.temp)
    if result.returncode != 1 or b"ansi.css is not UTF-8" not in result.stderr:
        problems.append(f"lower of ANSI text as UTF-8: exit {result.returncode}, {result.stderr!r}")
    if problems:
        raise Failure("\n".join(problems))


EXPLAINED = (b"/* kept, refused by validation, not converted, unknown, not a declaration */\n"
             b".mix { color: red; margin: 0 auto; text-transform: uppercase; list-style: square inside; stray; "
             b"zoom: 2; font-weight: heavy }\n"
             b"h2, h3 { font-size: 12pt; color: blue !important }\n"
             b"h3 { font-style: italic; color: green; font-size: 14pt }\n"
             b"td.c { border-bottom: 1pt solid; text-indent: 2em; }\n"
             b"@media print { p { color: blue } }\n")


def test_explain(c):
    """import --explain: per rule each declaration and what became of it, as text and JSON,
    whose summary counts its declarations."""
    (c.temp / "explained.css").write_bytes(EXPLAINED)
    c.golden.check("explain.txt", c.tool.ok("import", "--explain", "explained.css", cwd=c.temp))
    out = c.tool.ok("import", "--explain", "--json", "explained.css", cwd=c.temp)
    c.golden.check("explain.json", out)
    check_explanation(json.loads(out))
    # Every record the filter made is named by a rule whose declaration reached it.
    doc = json.loads(out)
    reached = {r["record"] for rule in doc["rules"] for d in rule.get("declarations", []) for l in d["longhands"]
               for r in l["records"] if r["fate"] == "reached"}
    records = {r["name"] for r in json.loads(c.tool.ok("import", "--json", "explained.css", cwd=c.temp))["records"]}
    if reached != records:
        raise Failure(f"declarations reached {sorted(reached)}, the records are {sorted(records)}")
    corpus = c.source.parent / "shared" / "corpus"
    for sheet in sorted(corpus.glob("*.css")):
        check_explanation(json.loads(c.tool.ok("import", "--explain", "--json", sheet, cwd=c.source)))


EXPLAINED_MODERN = (b":root { --accent: #c00; font-size: 10pt }\n"
                    b"h1 { color: var(--accent); margin-top: 2rem; font-size: 1.5rem }\n"
                    b"@media screen { h1 { color: blue } }\n"
                    b"@media print { p { text-indent: 1rem } }\n")


def test_explain_modern(c):
    """import --explain --modern explains the rules the lowering gave the import: var()
    resolved, rem converted, a block for the screen gone and one for print unwrapped; every
    record is reached by a declaration of that text."""
    (c.temp / "modern.css").write_bytes(EXPLAINED_MODERN)
    c.golden.check("explain_modern.txt", c.tool.ok("import", "--explain", "--modern", "modern.css", cwd=c.temp))
    doc = json.loads(c.tool.ok("import", "--explain", "--modern", "--json", "modern.css", cwd=c.temp))
    check_explanation(doc)
    reached = {r["record"] for rule in doc["rules"] for d in rule.get("declarations", []) for l in d["longhands"]
               for r in l["records"] if r["fate"] == "reached"}
    imported = c.tool.ok("import", "--modern", "--json", "modern.css", cwd=c.temp)
    records = {r["name"] for r in json.loads(imported)["records"]}
    if reached != records:
        raise Failure(f"declarations reached {sorted(reached)}, the records are {sorted(records)}")


LOWERING_FATES = (b":root { --accent: #c00; --gap: var(--gap) }\n"
                  b"h1, .lead { color: var(--accent); margin: 1rem 2em; background-color: hsl(0 0% 50%); "
                  b"font-size: 1.5rem }\n"
                  b".card { color: inherit; display: contents; font-family: system-ui, emoji; width: calc(1px + 1%);\n"
                  b"  padding: var(--gap); -webkit-box-sizing: border-box; box-sizing: border-box; -moz-hyphens: auto;\n"
                  b"  & .title { font-weight: bold } }\n"
                  b".x { --c: red } .y { --c: blue } .x, .y { color: var(--c) }\n"
                  b"@media screen { .screen { color: blue } }\n"
                  b"@media print { .print { text-indent: 1rem } }\n"
                  b"@supports (display: nonsense) { .unsupported { color: red } }\n"
                  b"@container (min-width: 1px) { .contained { color: red } }\n"
                  b"@font-face { font-family: Mine; src: url(mine.woff) }\n"
                  b"@keyframes spin { from { opacity: 0 } }\n"
                  b"@layer a, b { .layers { color: red } }\n"
                  b".a@x { color: red }\n")


def test_explain_lowering_fates(c):
    """import --explain --modern tells, for each declaration of the sheet as written, what the
    lowering did: passed through, lowered or resolved (to what), dropped and why, a block not
    for print dropping all inside it; then the reader's fate of the lowered text. The summary
    counts each declaration once; blocks nested too deep are told, and what lies deeper still
    is counted, not listed."""
    (c.temp / "fates.css").write_bytes(LOWERING_FATES)
    c.golden.check("explain_lowering.txt", c.tool.ok("import", "--explain", "--modern", "fates.css", cwd=c.temp))
    out = c.tool.ok("import", "--explain", "--modern", "--json", "fates.css", cwd=c.temp)
    c.golden.check("explain_lowering.json", out)
    doc = json.loads(out)
    check_explanation(doc)
    summary = doc["lowering"]["summary"]
    listed = sum(len(rule["declarations"]) for rule in doc["lowering"]["rules"])
    counted = sum(n for key, n in summary.items() if key not in ("declarations", "deeperNotListed"))
    if not listed == counted == summary["declarations"]:
        raise Failure(f"{listed} declarations listed, {counted} counted, the summary says {summary['declarations']}")
    # The preview shows the same fates, each after its declaration as written.
    page = c.tool.ok("preview", "--modern", "fates.css", cwd=c.temp).decode()
    section = page[page.index('<section class="lowering">'):]
    shown = [html.unescape(m) for m in re.findall(r'<span class="elided" title="what the lowering did"> /\* (.*?) \*/',
                                                  section)]
    told = [o["fate"] + (" to " + o["written"] if "written" in o else "")
            for rule in doc["lowering"]["rules"] for d in rule["declarations"] for o in d["lowering"][:1]
            if o["fate"] != "passed through"]
    if shown != told:
        raise Failure(f"the preview shows the lowering's fates {shown}, the explanation {told}")
    # A sheet of more rules than a page shows: its first 200 rules as written, each inside the
    # blocks around it, with the fates the explanation tells of them; the others only counted.
    many = ("@media print { .p { margin: 1rem; & .q { color: var(--none) } } }\n" +
            "".join(f".r{i} {{ margin: {i}rem; color: red }}\n" for i in range(1100)))
    (c.temp / "many.css").write_text(many)
    page = c.tool.ok("preview", "--modern", "many.css", cwd=c.temp).decode()
    section = page[page.index('<section class="lowering">'):]
    rules = json.loads(c.tool.ok("import", "--explain", "--modern", "--json", "many.css", cwd=c.temp))["lowering"]["rules"]
    heads = [html.unescape(m) for m in re.findall(r'<pre class="css">([^<]*) \{', section)]
    wanted = [r["block"] + "".join(f" /* inside {w} */" for w in r.get("within", [])) for r in rules[:200]]
    shown = re.findall(r'title="what the lowering did"> /\* (.*?) \*/', section)
    told = [html.escape(d["lowering"][0]["fate"] + " to " + d["lowering"][0]["written"], quote=False)
            for r in rules[:200] for d in r["declarations"] if "written" in d["lowering"][0]]
    if len(rules) != 1102 or "; the first 200 rules shown</p>" not in section or heads != wanted or \
            [t for t in shown if " to " in t] != told:
        raise Failure(f"the lowering's section of a sheet of {len(rules)} rules: {heads[:3]} for {wanted[:3]}, "
                      f"{shown[:4]} for {told[:4]}")
    # The sheet as written is shown in the encoding it was read in: UTF-8, ANSI or UTF-16.
    for name, data in [("u8.css", ".caf\u00e9 { margin: 1rem }".encode()),
                       ("ansi.css", ".caf\u00e9 { margin: 1rem }".encode("cp1252")),
                       ("u16.css", b"\xff\xfe" + ".caf\u00e9 { margin: 1rem }".encode("utf-16-le"))]:
        (c.temp / name).write_bytes(data)
        out = c.tool.ok("import", "--explain", "--modern", name, cwd=c.temp).decode()
        if "as written, rule 1: .caf\u00e9\n  margin: 1rem" not in out or "lowered to margin: 12pt" not in out:
            raise Failure(f"the lowering's explanation of {name}: {out[:300]!r}")
    deep = "".join(f".n{i} {{ color: red; " for i in range(40)) + "}" * 40
    (c.temp / "deep.css").write_text(deep)
    doc = json.loads(c.tool.ok("import", "--explain", "--modern", "--json", "deep.css", cwd=c.temp))
    summary = doc["lowering"]["summary"]
    if summary.get("nestedTooDeep") != 1 or summary["deeperNotListed"] != 1 or summary["passedThrough"] != 32:
        raise Failure(f"a sheet nested 40 deep: {summary}")


def check_explanation(doc):
    """The summary counts the declarations, each by its refusal or the best fate of its longhands."""
    counts = dict.fromkeys(["rules", "passedOver", "declarations", "reached", "notConverted", "overridden", "refused",
                            "unknownProperty", "notDeclarations", "noRecord"], 0)
    refusals = {"not a declaration": "notDeclarations", "unknown property": "unknownProperty",
                "refused by validation": "refused"}
    order = ["reached", "not converted", "overridden by a later declaration",
             "overridden by an important declaration", "no record"]
    for rule in doc["rules"]:
        counts["passedOver" if rule["passedOver"] else "rules"] += 1
        for d in rule.get("declarations", []):
            counts["declarations"] += 1
            if "fate" in d:
                counts[refusals[d["fate"]]] += 1
                continue
            best = min(order.index(r["fate"]) for l in d["longhands"] for r in l["records"])
            counts[["reached", "notConverted", "overridden", "overridden", "noRecord"][best]] += 1
    if counts != doc["summary"]:
        raise Failure(f"{doc['source']}: the summary {doc['summary']} does not count the declarations ({counts})")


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
    sheets = need_sheets(c.source.parent / "shared" / "corpus")
    result = c.tool.run("import", "--json", "--out-dir", c.temp, *sheets, cwd=c.source)
    if result.returncode != 0:
        raise Failure(f"batch import of the corpus: {result.stderr.decode(errors='replace')}")
    for sheet in sheets:
        check_json_shape(json.loads((c.temp / f"{sheet.stem}.json").read_bytes()))
        if not (c.temp / f"{sheet.stem}.bin").stat().st_size:
            raise Failure(f"{sheet.stem}.bin is empty")


def run_on_terminal(c, args, cwd):
    """The tool run with standard error on a terminal: its result, what the terminal showed, and
    the seconds it took."""
    master, slave = pty.openpty()
    started = time.monotonic()
    result = subprocess.run(c.tool.command + [str(a) for a in args], cwd=cwd, env=c.tool.env,
                            stdout=subprocess.PIPE, stderr=slave, timeout=300)
    took = time.monotonic() - started
    os.close(slave)
    seen = b""
    try:
        while chunk := os.read(master, 65536):
            seen += chunk
    except OSError:
        pass
    os.close(master)
    return result, seen, took


def test_batch_progress_on_a_terminal(c):
    if not c.tool.native:
        raise Skipped("the emulator's console is not a terminal of this process")
    work = c.temp / "tty"
    work.mkdir()
    for i in range(20):
        (work / f"s{i}.css").write_bytes((c.source / "examples" / "report.css").read_bytes())
    result, seen, _ = run_on_terminal(c, ["import", "--out-dir", "out", *[f"s{i}.css" for i in range(20)]], work)
    if result.returncode != 0 or b"] " not in seen or b"/20" not in seen or b"imported 20 style sheets" not in seen:
        raise Failure(f"no progress bar on a terminal: {seen!r}")


def test_binary_output_onto_a_terminal(c):
    if not c.tool.native:
        raise Skipped("the emulator's console is not a terminal of this process")
    block = c.temp / "report.bin"
    c.tool.ok("import", "examples/report.css", "-o", block, cwd=c.source)
    for args, what in [(["import", "examples/report.css"], "the record block"), (["pack", block], "the document block")]:
        master, slave = pty.openpty()
        result = subprocess.run(c.tool.command + [str(a) for a in args] + ["-o", "-"], cwd=c.source, env=c.tool.env,
                                stdout=slave, stderr=subprocess.PIPE, timeout=300)
        os.close(slave)
        os.close(master)
        expected = (f"orvcss: -o - would write {what} onto the terminal: send standard output to a file or a pipe "
                    f"(orvcss ... -o - > FILE), or give -o FILE (see orvcss {args[0]} --help)\n")
        if result.returncode != 2 or result.stderr.decode() != expected:
            raise Failure(f"orvcss {args[0]} -o - onto a terminal: exit {result.returncode}, {result.stderr!r}")


def test_tool_converts_text_through_the_library(c):
    """The tool holds no code-page conversion of its own, which OrvHost_SetAnsiCodePage would
    not reach: it converts through the library's (the system's on Windows)."""
    if not c.tool.native:
        raise Skipped("the Windows tool converts through the system")
    symbols = subprocess.run(["nm", "-C", c.tool.command[-1]], stdout=subprocess.PIPE, timeout=300).stdout.decode()
    own = [line for line in symbols.splitlines() if re.search(r" [TtWw] orv::platform::(ansiToWide|wideToAnsi|posix::setAnsiCodePage)", line)]
    if own or "U OrvHost_AnsiToWide" not in symbols:
        raise Failure(f"the tool carries its own conversion: {own}")


def test_progress_of_a_long_single_input(c):
    """A single input that takes more than a second shows a progress bar on a terminal, which
    is cleared again; the output is the same as without a terminal."""
    if not c.tool.native:
        raise Skipped("the emulator's console is not a terminal of this process")
    rules = "".join(f".item-{i}, p.item-{i} > a {{ color: #{i:06x}; margin: {i % 20}px 4px; "
                    f"font: bold {10 + i % 8}pt/1.5 Arial, serif; text-align: left }}\n" for i in range(8000))
    (c.temp / "large.css").write_text(rules)
    plain = c.tool.ok("import", "large.css", cwd=c.temp)
    result, seen, took = run_on_terminal(c, ["import", "large.css"], c.temp)
    if result.returncode != 0 or result.stdout != plain:
        raise Failure("the listing on a terminal differs from the listing without one")
    if took < 1.5:
        raise Skipped(f"the listing took {took:.1f} s, too little for a progress bar")
    if b"/16000" not in seen or not seen.endswith(b"\r"):
        raise Failure(f"no progress bar, or one not cleared, for a listing of {took:.1f} s: {seen[-200:]!r}")
    _, quiet, _ = run_on_terminal(c, ["import", "-q", "large.css"], c.temp)
    if quiet:
        raise Failure(f"import -q printed {quiet[:100]!r}")


def test_progress_of_a_large_preview(c):
    """The preview of a large sheet, whose cards are few, counts each record as its name is
    taken and as it is drawn or listed; the page is the same with a bar and without."""
    if not c.tool.native:
        raise Skipped("the emulator's console is not a terminal of this process")
    rules = 24000
    (c.temp / "large.css").write_text("".join(f".item-{i}, p.item-{i} > a {{ color: #{i:06x}; margin: 0 {i % 20}px; "
                                              "font: bold 10pt/1.5 Arial, serif }\n" for i in range(rules)))
    c.tool.ok("preview", "large.css", "-o", "plain.html", cwd=c.temp)
    result, seen, took = run_on_terminal(c, ["preview", "large.css", "-o", "shown.html"], c.temp)
    if result.returncode != 0 or (c.temp / "shown.html").read_bytes() != (c.temp / "plain.html").read_bytes():
        raise Failure("the page made on a terminal differs from the page made without one")
    if took < 2:
        raise Skipped(f"the preview took {took:.1f} s, too little for a progress bar")
    if f"/{4 * rules}".encode() not in seen or not seen.endswith(b"\r"):
        raise Failure(f"no progress bar, or one not cleared, for a preview of {took:.1f} s: {seen[-200:]!r}")


def test_preview_of_a_large_sheet(c):
    """Above 2 MB or 1000 records a sheet's preview draws the first 200 records as cards, lists
    the others a line each with links to their rules, and shows every rule once: about twice
    the sheet."""
    rules = 12000
    text = "".join(f".item-{i}, p.item-{i} > a {{ color: #{i:06x}; margin: {i % 20}px 4px; "
                   f"font: bold {10 + i % 8}pt/1.5 'Times New Roman', serif; text-align: left }}\n"
                   for i in range(rules)) + "/* & < */\n" * 20000
    (c.temp / "large.css").write_text(text)
    c.tool.ok("preview", "large.css", "-o", "large.html", cwd=c.temp)
    page = (c.temp / "large.html").read_text()
    size = len(text.encode())
    if len(page.encode()) > 2.3 * size:
        raise Failure(f"a page of {len(page.encode())} bytes for a sheet of {size}")
    anchors = re.findall(r'<pre class="css" id="r(\d+)">', page)
    if anchors != [str(n) for n in range(1, rules + 1)] or page.count('<article class="card"') != 200:
        raise Failure(f"{len(anchors)} rules shown, {page.count('<article')} cards")
    rows = re.findall(r'\n<tr><td>([^<]*)<td>(\w+)<td><a href="#r(\d+)">\3</a>', page)
    if len(rows) != 2 * rules - 200 or rows[0] != (".item-100", "paragraph", "101") or \
            rows[-1] != (f"p.item-{rules - 1}>a", "paragraph", str(rules)):
        raise Failure(f"{len(rows)} listed records, the first {rows[:1]}, the last {rows[-1:]}")
    if "<pre class=\"css\" id=\"r1\">.item-0, p.item-0 > a { color: #000000;" not in page:
        raise Failure("the first rule is not shown as written")


def test_preview_pairs_records_with_their_rules(c):
    """Each card and each listed record of a large sheet's page names every rule whose group
    names it, once, in order, by the numbers of the rules shown at the end, which leave out
    what the reader passed over; the summary counts the dropped marks the cards show."""
    sheet = (".r0 { color: red; zoom: 2 }\n@media print { .r1 { color: blue } }\n"
             ".twice, .twice { margin-left: 1pt }\n" +
             "".join(f".r{i} {{ color: #{i:06x}; font-weight: heavy }}\n" for i in range(1, 1000)) +
             "@font-face { font-family: x }\n.r0, .r500 { text-align: center }\n.r700, .r700 { margin: 0 }\n")
    pages = {}
    for name, text in (("large", sheet), ("small", sheet[:sheet.index(".r3 ")])):
        (c.temp / f"{name}.css").write_text(text)
        c.tool.ok("preview", f"{name}.css", "-o", f"{name}.html", cwd=c.temp)
        pages[name] = (c.temp / f"{name}.html").read_text()
    large, small = pages["large"], pages["small"]
    problems = []
    for name, rules in ((".r500", ["502", "1002"]), (".r700", ["702", "1003"]), (".r999", ["1001"])):
        line = re.search(r"\n<tr><td>" + re.escape(name) + r"<td>paragraph<td>([^\n]*)", large)
        listed = re.findall(r'<a href="#r(\d+)">\1</a>', line.group(1)) if line else None
        if listed != rules:
            problems.append(f"{name} is listed with the rules {listed}, not {rules}")
    anchors = re.findall(r'<pre class="css" id="r(\d+)">', large)
    if anchors != [str(n) for n in range(1, 1004)]:
        problems.append(f"the rules at the end are numbered {anchors[:3]}...{anchors[-3:]} ({len(anchors)})")
    if not large.endswith('<pre class="css" id="r1003">.r700, .r700 { margin: 0 }</pre>\n</section></body></html>\n'):
        problems.append(f"the large page ends {large[-100:]!r}")
    if "<section" in small or not small.endswith("</main></body></html>\n"):
        problems.append(f"the small page ends {small[-100:]!r}")
    for name, summary in (
            ("large", "1001 records from 1003 rules; the first 200 records drawn, 199 declarations marked dropped in them."),
            ("small", "4 records from 4 rules; 3 declarations marked dropped.")):
        cards = re.findall(r'<article class="card" id="record-\d+">.*?</article>', pages[name], re.S)
        shown = re.search(r'<p class="summary">([^<]*)</p>', pages[name]).group(1)
        dropped = sum(card.count('<del class="dropped"') for card in cards)
        if shown != summary or f" {dropped} declarations marked dropped" not in shown:
            problems.append(f"{name}: the summary says {shown!r}; the cards mark {dropped} dropped")
        twice = [card.count('<pre class="css">') for card in cards if "<h2>.twice</h2>" in card]
        if twice != [1]:
            problems.append(f"{name}: the card of .twice shows {twice} rules")
    if problems:
        raise Failure("\n".join(problems))



def test_preview_of_a_record_many_rules_name(c):
    """A record that every rule of a large sheet names shows the first 10 rules on its card and
    links to the others, each shown once at the end, with or without a list of records past the
    cards; a long list of links gives its first 50 and counts the rest; the summary counts the
    marks the cards show, and an important declaration of a rule not shown still holds off
    those shown. The page stays about twice the sheet."""
    many = "".join(f".x {{ margin: {i % 50}px; zoom: 2 }}\n" for i in range(70000)) + ".x { margin: 1px !important }\n"
    listed = "".join(f".r{i} {{ color: blue }}\n" for i in range(200)) + \
        "".join(f".late {{ text-indent: {i}pt }}\n" for i in range(60))
    problems = []
    for name, text, rules in (("alone", many, 70001), ("listed", many + listed, 70261)):
        (c.temp / f"{name}.css").write_text(text)
        c.tool.ok("preview", f"{name}.css", "-o", f"{name}.html", cwd=c.temp)
        page = (c.temp / f"{name}.html").read_text()
        if len(page.encode()) > 2.4 * len(text.encode()):
            problems.append(f"{name}: a page of {len(page.encode())} bytes for a sheet of {len(text.encode())}")
        card = re.search(r'<article class="card" id="record-0">.*?</article>', page, re.S).group(0)
        links = "".join(f' <a href="#r{n}">{n}</a>' for n in range(12, 61))
        note = f'<p class="note">69991 more rules name this record, shown at the end: <a href="#r11">11</a>{links} and 69941 more</p>'
        held = card.count('title="overridden by an important declaration">margin: ')
        if card.count('<pre class="css">') != 10 or held != 10 or "margin: 9px" not in card or note not in card:
            problems.append(f"{name}: the card of .x shows {card.count('<pre class=')} rules, {held} held off, ends {card[-300:]!r}")
        anchors = re.findall(r'<pre class="css" id="r(\d+)">', page)
        if anchors != [str(n) for n in range(1, rules + 1)] or '<pre class="css" id="r70000">.x { margin: 49px; zoom: 2 }</pre>' not in page:
            problems.append(f"{name}: {len(anchors)} rules at the end, not {rules}")
        summary = re.search(r'<p class="summary">([^<]*)</p>', page).group(1)
        if not summary.endswith(", 20 declarations marked dropped in them."):
            problems.append(f"{name}: the summary says {summary!r}")
    late = re.search(r"\n<tr><td>\.late<td>paragraph<td>([^\n]*)", page)
    if not late or late.group(1) != "".join(f'{" " if n > 70202 else ""}<a href="#r{n}">{n}</a>'
                                            for n in range(70202, 70252)) + " and 10 more</table>" + \
            "<h2>The source rules, as written, by number</h2>":
        problems.append(f"the line of .late is {late.group(1)[-200:] if late else None!r}")
    if problems:
        raise Failure("\n".join(problems))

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


def packed_records(document):
    """The StyleRecords of a document block that pack wrote: the style count at offset 64, the
    records from 66."""
    count = struct.unpack_from("<H", document, 32 + 32)[0]
    records, at = [], 66
    for _ in range(count):
        size = struct.unpack_from("<I", document, at)[0]
        records.append(document[at:at + size])
        at += size
    return records


def test_pack_stores_what_a_host_stores(c):
    # A host stores listType 1 ("no list") where the record does not define it; records
    # that define it keep theirs, and every other byte stays as import wrote it.
    records = c.temp / "report.bin"
    c.tool.ok("import", "examples/report.css", "-o", records, cwd=c.source)
    block = records.read_bytes()
    c.tool.ok("pack", records, "-o", c.temp / "report.doc", cwd=c.source)
    packed = packed_records((c.temp / "report.doc").read_bytes())
    at, defined = 12, 0
    for record in packed:
        size = struct.unpack_from("<I", record, 0)[0]
        original = block[at:at + size]
        at += size
        mask = struct.unpack_from("<I", original, 252)[0]
        list_type = struct.unpack_from("<H", record, 212)[0]
        defined += bool(mask & 0x800)
        expected = struct.unpack_from("<H", original, 212)[0] if mask & 0x800 else 1
        if list_type != expected or record[:212] + record[214:] != original[:212] + original[214:]:
            raise Failure(f"packed record at {at - size}: listType {list_type}, expected {expected}, "
                          "or other bytes changed")
    if not defined:
        raise Failure("report.css defines no list: the test needs a record with listType")
    # A paragraph style without a list style comes back without list declarations and with
    # its text-indent.
    css = c.tool.ok("roundtrip", "examples/report.css", cwd=c.source).decode()
    rule = re.search(r"\nh1 \{\r\n(.*?)\r\n\}", css, re.S).group(1)
    if "list-style" in rule or "text-indent: 0pt;" not in rule:
        raise Failure(f"h1 comes back as {rule!r}")


def test_skip_refused(c):
    sheet = c.temp / "ids.css"
    sheet.write_bytes(b"#main { color: red }\n.sm\\:flex { color: green }\np { color: blue }\n"
                      b"em { font-style: italic }\n")
    plain = c.tool.run("roundtrip", sheet, cwd=c.temp)
    if plain.returncode != 1 or not re.fullmatch(
            rb"orvcss: export of the records of .*ids\.css failed: BadStyleName \(11\): a style name cannot be "
            rb"turned into a selector: style 1 \"#main\" holds '#' \(--skip-refused leaves such styles out\)\r?\n",
            plain.stderr):
        raise Failure(f"roundtrip without --skip-refused: exit {plain.returncode}, {plain.stderr!r}")
    skipped = c.tool.run("roundtrip", "--skip-refused", "ids.css", cwd=c.temp)
    expected = (b"orvcss: left out style 1 \"#main\": its name holds '#'\n"
                b"orvcss: left out style 2 \".sm\\:flex\": its name holds '\\'\n")
    if skipped.returncode != 0 or skipped.stderr.replace(b"\r\n", b"\n") != expected:
        raise Failure(f"roundtrip --skip-refused: exit {skipped.returncode}, {skipped.stderr!r}")
    if re.findall(rb"(?m)^(\S+) \{", skipped.stdout) != [b"p", b"em"]:
        raise Failure(f"roundtrip --skip-refused wrote {skipped.stdout!r}")

    # The report goes on past the refused names, listing them, and -o gets the rest.
    report = c.tool.run("roundtrip", "--report", "--json", "ids.css", "-o", "back.css", cwd=c.temp)
    if report.returncode != 0 or report.stderr:
        raise Failure(f"roundtrip --report with refused names: exit {report.returncode}, {report.stderr!r}")
    reasons = [s.get("reason") for s in json.loads(report.stdout)["styles"]]
    if reasons != ["refused by export (name holds '#')", "refused by export (name holds '\\')", None, None]:
        raise Failure(f"roundtrip --report gives the reasons {reasons}")
    if (c.temp / "back.css").read_bytes() != skipped.stdout:
        raise Failure("roundtrip --report -o wrote other CSS than roundtrip --skip-refused")
    text = c.tool.ok("roundtrip", "--report", "ids.css", cwd=c.temp).decode()
    if "#main: paragraph style, does not come back: refused by export (name holds '#')" not in text:
        raise Failure(f"the text report of refused names:\n{text}")

    # pack leaves the same styles out, and a basedOn follows the records kept.
    (c.temp / "based.bin").write_bytes(record_block([("A", 1), ("#B", 1), ("C", 1, 3), ("D", 1, 2), ("E", 2, 9)]))
    packed = c.tool.run("pack", "based.bin", "-o", "based.doc", "--skip-refused", cwd=c.temp)
    if packed.returncode != 0 or packed.stderr.replace(b"\r\n", b"\n") != \
            b"orvcss: left out style 2 \"#B\": its name holds '#'\n":
        raise Failure(f"pack --skip-refused: exit {packed.returncode}, {packed.stderr!r}")
    based_on = [struct.unpack_from("<h", r, 8)[0] for r in packed_records((c.temp / "based.doc").read_bytes())]
    if based_on != [0, 2, 0, 9]:
        raise Failure(f"basedOn after leaving out style 2: {based_on}, expected [0, 2, 0, 9]")

    # Nothing left to export is said, and is no failure.
    (c.temp / "only.css").write_bytes(b"#a, #b { color: red }")
    nothing = c.tool.run("roundtrip", "--skip-refused", "only.css", cwd=c.temp)
    if nothing.returncode != 0 or nothing.stdout or not nothing.stderr.replace(b"\r\n", b"\n").endswith(
            b"orvcss: no style of only.css was exported\n"):
        raise Failure(f"roundtrip of refused styles only: exit {nothing.returncode}, {nothing.stderr!r}")


def test_roundtrip_report(c):
    text = c.tool.ok("roundtrip", "--report", "examples/report.css", cwd=c.source)
    c.golden.check("roundtrip_report.txt", text)
    doc = json.loads(c.tool.ok("roundtrip", "--report", "--json", "examples/report.css", cwd=c.source))
    c.golden.check("roundtrip_report.json", json.dumps(doc, indent=2).encode() + b"\n")
    check_report_shape(doc)
    summary = doc["summary"]
    if not text.decode().rstrip().endswith(
            f"{summary['styles']} styles: {summary['returned']} came back ({summary['kindChanged']} as another "
            f"kind), {summary['notReturned']} did not; fields: {summary['lost']} lost, {summary['changed']} "
            f"changed, {summary['added']} added"):
        raise Failure("the text report's summary line does not match the JSON summary")
    # -o takes the CSS, the same as the round trip prints.
    c.tool.ok("roundtrip", "--report", "examples/report.css", "-o", c.temp / "back.css", cwd=c.source)
    if (c.temp / "back.css").read_bytes() != c.tool.ok("roundtrip", "examples/report.css", cwd=c.source):
        raise Failure("roundtrip --report -o wrote other CSS than roundtrip prints")


def check_report_shape(doc):
    if list(doc) != ["source", "styles", "summary"]:
        raise Failure(f"report keys {list(doc)}")
    counts = dict.fromkeys(["styles", "returned", "kindChanged", "notReturned", "lost", "changed", "added"], 0)
    for style in doc["styles"]:
        counts["styles"] += 1
        if not style["returned"]:
            counts["notReturned"] += 1
            if list(style) != ["name", "kind", "returned", "reason"]:
                raise Failure(f"style {style['name']!r}: keys {list(style)}")
            continue
        if list(style) != ["name", "kind", "returned", "returnedAs", "returnedKind", "lost", "changed", "added"]:
            raise Failure(f"style {style['name']!r}: keys {list(style)}")
        counts["returned"] += 1
        counts["kindChanged"] += style["kind"] != style["returnedKind"]
        for change in ("lost", "changed", "added"):
            counts[change] += len(style[change])
    if counts != doc["summary"]:
        raise Failure(f"the summary {doc['summary']} does not count the styles ({counts})")


def test_corpus_round_trips(c):
    """Every real-world sheet round-trips with --skip-refused, and without it unless a name
    is refused; the report of each holds together."""
    sheets = need_sheets(c.source.parent / "shared" / "corpus")
    for sheet in sheets:
        plain = c.tool.run("roundtrip", sheet, cwd=c.source)
        if plain.returncode != 0 and b"BadStyleName (11)" not in plain.stderr:
            raise Failure(f"roundtrip {sheet.name}: exit {plain.returncode}, {plain.stderr!r}")
        skipped = c.tool.run("roundtrip", "--skip-refused", "--report", "--json", sheet, cwd=c.source)
        if skipped.returncode != 0:
            raise Failure(f"roundtrip --skip-refused {sheet.name}: {skipped.stderr!r}")
        doc = json.loads(skipped.stdout)
        check_report_shape(doc)
        left_out = skipped.stderr.count(b"left out style")
        refused = sum(1 for s in doc["styles"] if s.get("reason", "").startswith("left out by --skip-refused"))
        if left_out != refused or (plain.returncode == 0) != (left_out == 0):
            raise Failure(f"{sheet.name}: {left_out} styles named as left out, {refused} in the report")


def test_version(c):
    version = re.search(r"project\(orvcss VERSION (\S+)", (c.source / "CMakeLists.txt").read_text()).group(1)
    out = c.tool.ok("--version", cwd=c.source).replace(b"\r\n", b"\n")
    if out != f"orvcss {version}\nexport accepts document versions 900 to 1800\n".encode():
        raise Failure(f"--version printed {out!r}")
    help_text = c.tool.ok("pack", "--help", cwd=c.source).decode()
    if "UINT" in help_text or "--document-version N" not in help_text or "a number from 0 to 65535" not in help_text:
        raise Failure(f"pack --help does not say the document version's range in words:\n{help_text}")
    if c.tool.run("pack", "two.bin", "-o", "x.bin", "--version", "1800", cwd=c.temp).returncode != 2:
        raise Failure("pack still takes --version for the document's version")


def test_help(c):
    """orvcss alone and orvcss help print the help; help COMMAND prints the command's."""
    main = c.tool.ok("--help", cwd=c.temp)
    for args, expected in [([], main), (["help"], main), (["help", "pack"], c.tool.ok("pack", "--help", cwd=c.temp))]:
        result = c.tool.run(*args, cwd=c.temp)
        if result.returncode != 0 or result.stdout != expected or result.stderr:
            raise Failure(f"orvcss {' '.join(args)}: exit {result.returncode}, {result.stdout[:80]!r}")
    if b"--document-version" not in expected or b"import" not in main:
        raise Failure("the help texts do not name the commands and options")


def test_standard_streams(c):
    def run_with_input(data, *args):
        result = subprocess.run(c.tool.command + list(args), input=data, cwd=c.source, env=c.tool.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        if result.returncode != 0:
            raise Failure(f"orvcss {' '.join(args)} with standard input: {result.stderr!r}")
        return result.stdout

    sheet = (c.source / "examples" / "report.css").read_bytes()
    document = (c.source / "examples" / "report.document.bin").read_bytes()
    listing = c.tool.ok("import", "examples/report.css", cwd=c.source)
    if run_with_input(sheet, "import", "-") != listing.replace(b"examples/report.css", b"standard input", 1):
        raise Failure("import - differs from import of the file")
    css = c.tool.ok("export", "examples/report.document.bin", cwd=c.source)
    for args, data, expected in [(["roundtrip", "-"], sheet, css), (["export", "-"], document, css),
                                 (["export", "examples/report.document.bin", "-o", "-"], b"", css),
                                 (["roundtrip", "examples/report.css", "-o", "-"], b"", css)]:
        if run_with_input(data, *args) != expected:
            raise Failure(f"orvcss {' '.join(args)} differs from the export of the document block")
    block = c.temp / "report.bin"
    c.tool.ok("import", "examples/report.css", "-o", block, cwd=c.source)
    if run_with_input(b"", "import", "examples/report.css", "-o", "-") != block.read_bytes():
        raise Failure("import -o - wrote other bytes than import -o FILE")
    if run_with_input(block.read_bytes(), "pack", "-", "-o", "-") != document:
        raise Failure("pack - -o - differs from the committed document block")
    page = c.tool.ok("preview", "examples/report.css", cwd=c.source)
    if run_with_input(sheet, "preview", "-") != page.replace(b"examples/report.css", b"standard input"):
        raise Failure("preview - differs from the preview of the file")
    if not (c.temp / "report.bin").exists() or (c.source / "-").exists():
        raise Failure("-o - made a file named -")


def test_import_output_summary(c):
    block = c.temp / "report.bin"
    result = c.tool.run("import", "examples/report.css", "-o", block, cwd=c.source)
    summary = f"examples/report.css: 16 records, {block.stat().st_size} bytes, written to {block}"
    if result.stdout or result.stderr.decode().rstrip("\r\n") != summary:
        raise Failure(f"import -o printed {result.stdout!r}, and on standard error {result.stderr!r}")
    # -q silences the summaries of every command, here and in batch mode.
    for args in (["import", "examples/report.css", "-o", block], ["import", "--out-dir", c.temp / "q", "examples/report.css"]):
        quiet = c.tool.run(*args, "-q", cwd=c.source)
        if quiet.returncode != 0 or quiet.stdout or quiet.stderr:
            raise Failure(f"orvcss {' '.join(map(str, args))} -q printed {quiet.stdout!r}, {quiet.stderr!r}")
    listing = c.tool.ok("import", "examples/report.css", cwd=c.source)
    if c.tool.ok("import", "examples/report.css", "-o", block, "--list", cwd=c.source) != listing:
        raise Failure("import -o --list does not print the listing")
    if c.tool.ok("import", "examples/report.css", "-o", block, "--json", cwd=c.source) != \
            c.tool.ok("import", "examples/report.css", "--json", cwd=c.source):
        raise Failure("import -o --json does not print the JSON listing")


def test_export_to_outputs_that_are_not_files(c):
    """Devices and pipes cannot be cut: the tool writes them the text export gave to memory."""
    css = c.tool.ok("export", "examples/report.document.bin", cwd=c.source)
    if c.tool.ok("export", "examples/report.document.bin", "-o", os.devnull, cwd=c.source) != b"":
        raise Failure(f"export -o {os.devnull} printed something")
    fifo = c.temp / "fifo"
    os.mkfifo(fifo)
    tool = subprocess.Popen(c.tool.command + ["export", "examples/report.document.bin", "-o", str(fifo)],
                            cwd=c.source, env=c.tool.env, stderr=subprocess.PIPE)
    with open(fifo, "rb") as reader:
        got = reader.read()
    if tool.wait(timeout=300) != 0 or got != css:
        raise Failure(f"export -o FIFO: exit {tool.returncode}, {len(got)} bytes, {tool.stderr.read()!r}")
    if not c.tool.native:
        return  # Wine opens /dev/stdout in its server, whose standard output is not the tool's
    piped = subprocess.run(c.tool.command + ["export", "examples/report.document.bin", "-o", "/dev/stdout"],
                           cwd=c.source, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    if piped.returncode != 0 or piped.stdout != css:
        raise Failure(f"export -o /dev/stdout into a pipe: exit {piped.returncode}, {piped.stderr!r}")


def test_failure_leaves_outputs_as_they_were(c):
    """-o writes a temporary beside the target and renames it over the target only on success."""
    work = c.temp / "keep"
    work.mkdir()
    (work / "two.bin").write_bytes(record_block([("Body Text", 1), ("Text/Body", 1)]))
    c.tool.ok("pack", "two.bin", "-o", "refused.doc", cwd=work)
    (work / "empty.css").write_bytes(b"")
    failing = [["export", "refused.doc"], ["import", "empty.css"], ["roundtrip", "empty.css"],
               ["preview", "empty.css"], ["pack", "empty.css"]]
    for args in failing:
        (work / "keep.out").write_bytes(b"old\n")
        for target in ("keep.out", "new.out"):
            result = c.tool.run(*args, "-o", target, cwd=work)
            if result.returncode != 1:
                raise Failure(f"orvcss {' '.join(args)} -o {target}: exit {result.returncode}")
        if (work / "keep.out").read_bytes() != b"old\n" or (work / "new.out").exists():
            raise Failure(f"a failed orvcss {' '.join(args)} changed keep.out or left new.out")
    if sorted(p.name for p in work.iterdir()) != ["empty.css", "keep.out", "refused.doc", "two.bin"]:
        raise Failure(f"files left behind: {sorted(p.name for p in work.iterdir())}")
    # On success the file is replaced as a whole, through the filter's file output for
    # export, and keeps its permissions.
    target = work / "keep.out"
    target.write_bytes(b"old text that is longer than the new " * 400)
    if c.tool.native:
        target.chmod(0o640)
    c.tool.ok("export", c.source / "examples" / "report.document.bin", "-o", "keep.out", cwd=work)
    if target.read_bytes() != c.tool.ok("export", "examples/report.document.bin", cwd=c.source):
        raise Failure("export -o over an existing file wrote other bytes than export to standard output")
    if c.tool.native and target.stat().st_mode & 0o777 != 0o640:
        raise Failure(f"the replaced file has mode {target.stat().st_mode & 0o777:o}, not 640")
    if c.tool.native:
        (work / "link.out").symlink_to("keep.out")
        c.tool.ok("import", c.source / "examples" / "report.css", "-o", "link.out", cwd=work)
        c.tool.ok("import", c.source / "examples" / "report.css", "-o", c.temp / "plain.bin", cwd=work)
        if not (work / "link.out").is_symlink() or target.read_bytes() != (c.temp / "plain.bin").read_bytes():
            raise Failure("-o onto a symbolic link replaced the link, not the file it names")
    if sorted(p.name for p in work.iterdir() if p.name.startswith(".")):
        raise Failure("a temporary file was left behind")



def test_interrupt_leaves_no_temporary(c):
    """A command ended by a signal while it writes -o removes its temporary on the way out and
    leaves the target as it was; natively the process still ends by that signal. Under Wine,
    SIGINT arrives as the console's Ctrl-C."""
    import signal
    text = "".join(f".item-{i}, p.item-{i} > a {{ color: #{i:06x}; margin: {i % 20}px 4px }}\n"
                   for i in range(60000))
    (c.temp / "large.css").write_text(text)
    for sent in (signal.SIGINT, signal.SIGTERM) if c.tool.native else (signal.SIGINT,):
        (c.temp / "page.html").write_bytes(b"old\n")
        process = subprocess.Popen(c.tool.command + ["preview", "large.css", "-o", "page.html"], cwd=c.temp,
                                   env=c.tool.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not list(c.temp.glob(".page.html.*.tmp")) and process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.005)
        if process.poll() is not None:
            raise Skipped("the preview ended before it could be interrupted")
        process.send_signal(sent)
        returncode = process.wait(timeout=60)
        left = sorted(p.name for p in c.temp.iterdir() if p.name.startswith("."))
        if (c.tool.native and returncode != -sent) or left or (c.temp / "page.html").read_bytes() != b"old\n":
            raise Failure(f"{signal.Signals(sent).name}: exit {returncode}, left {left}, "
                          f"target {(c.temp / 'page.html').read_bytes()[:20]!r}")


# Each row: name, files to make in the work directory, arguments, exit status, and a
# pattern of the one line on standard error.
def error_cases(c):
    two_records = record_block([("Body Text", 1), ("Text/Body", 1)])
    return [
        ("missing input", {}, ["import", "missing.css"], 1,
         r"orvcss: missing\.css: cannot read: No such file or directory"),
        ("directory as input", {"dir/x": b""}, ["import", "dir"], 1, r"orvcss: dir: cannot read: Is a directory"),
        ("empty style sheet", {"empty.css": b""}, ["import", "empty.css"], 1,
         r"orvcss: import of empty\.css failed: BadInput \(1\): empty file"),
        ("no rule", {"none.css": b"/* nothing */ \n\n"}, ["import", "none.css"], 1,
         r"orvcss: import of none\.css failed: Failed \(9\): no rule in the text"),
        ("no rule to preview", {}, ["preview", "none.css"], 1,
         r"orvcss: import of none\.css failed: Failed \(9\): no rule in the text"),
        # The lowering leaves no text: the modern import's own message, though the tool lowers apart.
        ("no rule for print to explain", {"screen.css": b"@media screen { .a { color: red } }"},
         ["import", "--explain", "--modern", "screen.css"], 1,
         r"orvcss: import of screen\.css failed: Failed \(9\): no rule in the text"),
        ("no rule for print to preview", {}, ["preview", "--modern", "screen.css"], 1,
         r"orvcss: import of screen\.css failed: Failed \(9\): no rule in the text"),
        ("empty style sheet to preview lowered", {}, ["preview", "--modern", "empty.css"], 1,
         r"orvcss: import of empty\.css failed: BadInput \(1\): empty file"),
        ("unwritable record block", {}, ["import", f"{c.source}/examples/letter.css", "-o", "nodir/x.bin"], 1,
         r"orvcss: nodir/x\.bin: cannot write: No such file or directory"),
        ("pack of a damaged block", {"cut.bin": two_records[:-3]}, ["pack", "cut.bin", "-o", "doc.bin"], 1,
         r"orvcss: cut\.bin: not a well-formed record block: .+"),
        ("version too new", {"two.bin": two_records}, ["pack", "two.bin", "-o", "new.bin", "--document-version", "1801"],
         0, None),
        ("export of a too new version", {}, ["export", "new.bin"], 1,
         r"orvcss: export of new\.bin failed: VersionTooNew \(10\): .+: formatVersion 1801, export accepts "
         r"900 to 1800"),
        ("version too old", {}, ["pack", "two.bin", "-o", "old.bin", "--document-version", "899"], 0, None),
        ("export of a too old version", {}, ["export", "old.bin"], 1,
         r"orvcss: export of old\.bin failed: BadInput \(1\): .+: formatVersion 899, export accepts 900 to 1800"),
        ("export of a record block", {}, ["export", "two.bin"], 1,
         r"orvcss: two\.bin is a record block: pack it into a document block first \(orvcss pack two\.bin -o "
         r"DOCUMENT\.bin\)"),
        ("preview of a record block", {}, ["preview", "two.bin"], 1,
         r"orvcss: two\.bin is a record block: pack it into a document block first \(orvcss pack two\.bin -o "
         r"DOCUMENT\.bin\)"),
        ("export of a style sheet", {"sheet.css": b"p { color: red }"}, ["export", "sheet.css"], 1,
         r"orvcss: sheet\.css is not a document block: it begins as a text does \(for a style sheet, orvcss "
         r"roundtrip exports its records\)"),
        ("pack of more records than a document holds", {"many.bin": struct.pack("<III", 12, 12, 2141759)},
         ["pack", "many.bin", "-o", "many.doc"], 1,
         r"orvcss: many\.bin: 2141759 records are more than the 65535 styles a document block holds"),
        ("export of an empty file", {}, ["export", "empty.css"], 1, r"orvcss: empty\.css: empty file, not a document block"),
        ("import onto its input", {}, ["import", "sheet.css", "-o", "./sheet.css"], 2,
         r"orvcss: -o \./sheet\.css is the input sheet\.css: the output would destroy it \(see orvcss import --help\)"),
        ("preview onto its input", {}, ["preview", "sheet.css", "-o", "sheet.css"], 2,
         r"orvcss: -o sheet\.css is the input sheet\.css: the output would destroy it \(see orvcss preview --help\)"),
        ("pack onto its input", {}, ["pack", "two.bin", "-o", "two.bin"], 2,
         r"orvcss: -o two\.bin is the input two\.bin: the output would destroy it \(see orvcss pack --help\)"),
        ("roundtrip onto its input", {}, ["roundtrip", "sheet.css", "-o", "sheet.css"], 2,
         r"orvcss: -o sheet\.css is the input sheet\.css: the output would destroy it \(see orvcss roundtrip --help\)"),
        ("export of a short block", {"short.bin": b"\x84\x03" + bytes(12)}, ["export", "short.bin"], 1,
         r"orvcss: export of short\.bin failed: BadInput \(1\): .+"),
        ("packed refused name", {}, ["pack", "two.bin", "-o", "slash.bin"], 0, None),
        ("refused style name", {}, ["export", "slash.bin"], 1,
         r"orvcss: export of slash\.bin failed: BadStyleName \(11\): a style name cannot be turned into a "
         r"selector: style 2 \"Text/Body\" holds '/' \(orvcss pack --skip-refused leaves such styles out\)"),
        ("unwritable export file", {}, ["export", "slash.bin", "-o", "nodir/x.css"], 1,
         r"orvcss: nodir/x\.css: cannot write: .+"),
        ("missing file operand", {}, ["import"], 2, r"orvcss: .*STYLE\.css.* \(see orvcss import --help\)"),
        ("several sheets without a directory", {}, ["import", "a.css", "b.css"], 2,
         r"orvcss: several style sheets need --out-dir DIR \(see orvcss import --help\)"),
        ("two inputs of one name", {}, ["import", "--out-dir", "o", "a/x.css", "b/x.css"], 2,
         r"orvcss: a/x\.css and b/x\.css would both write o[/\\]x\.bin \(see orvcss import --help\)"),
        ("listing and block both to standard output", {}, ["import", "sheet.css", "-o", "-", "--list"], 2,
         r"orvcss: the record block goes to standard output \(-o -\): the listing cannot go there too "
         r"\(see orvcss import --help\)"),
        ("version out of range", {}, ["pack", "two.bin", "-o", "x.bin", "--document-version", "65536"], 2,
         r"orvcss: .+ \(see orvcss pack --help\)"),
        ("explain of a batch", {}, ["import", "--explain", "--out-dir", "o", "sheet.css"], 2,
         r"orvcss: --explain goes with one style sheet, not --out-dir \(see orvcss import --help\)"),
        ("explain with a record block", {}, ["import", "--explain", "sheet.css", "-o", "x.bin"], 2,
         r"orvcss: --explain goes without -o: it explains, in place of the records \(see orvcss import --help\)"),
        ("json without report", {}, ["roundtrip", "sheet.css", "--json"], 2,
         r"orvcss: --json goes with --report \(see orvcss roundtrip --help\)"),
        ("report and CSS both to standard output", {}, ["roundtrip", "sheet.css", "--report", "-o", "-"], 2,
         r"orvcss: the report goes to standard output: -o - cannot send the CSS there too "
         r"\(see orvcss roundtrip --help\)"),
        ("unknown command", {}, ["frobnicate", "sheet.css"], 2,
         r"orvcss: \"frobnicate\" is not a command \(see orvcss --help\)"),
        ("mistyped command", {}, ["imprt", "sheet.css"], 2,
         r"orvcss: \"imprt\" is not a command: did you mean import\? \(see orvcss --help\)"),
        ("mistyped command after an option", {}, ["--version", "rondtrip"], 2,
         r"orvcss: \"rondtrip\" is not a command: did you mean roundtrip\? \(see orvcss --help\)"),
        ("help of a mistyped command", {}, ["help", "exprot"], 2,
         r"orvcss: \"exprot\" is not a command: did you mean export\? \(see orvcss --help\)"),
        ("a PNG image", {"image.png": b"\x89PNG\r\n\x1a\n" + bytes(40)}, ["import", "image.png"], 1,
         r"orvcss: image\.png is a PNG image, neither a style sheet nor a document block"),
        ("an ELF program to export", {"prog": b"\x7fELF\x02\x01\x01" + bytes(40)}, ["export", "prog"], 1,
         r"orvcss: prog is an ELF program, neither a style sheet nor a document block"),
        ("a PNG image to preview", {}, ["preview", "image.png"], 1,
         r"orvcss: image\.png is a PNG image, neither a style sheet nor a document block"),
        ("binary data as a style sheet", {"data.bin": b"p { color: red }\0\x05\x06"}, ["roundtrip", "data.bin"],
         1, r"orvcss: data\.bin holds binary data \(a zero byte at offset 16 before more bytes\), not a style sheet"),
        ("a record block as a style sheet", {}, ["import", "two.bin"], 1,
         r"orvcss: two\.bin is a record block, not a style sheet \(orvcss pack makes a document block of it\)"),
        ("a document block as a style sheet", {}, ["roundtrip", "slash.bin"], 1,
         r"orvcss: slash\.bin is a document block, not a style sheet \(orvcss export gives its CSS\)"),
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
    test_lowering,
    test_info,
    test_utf16_input_imports_like_8bit,
    test_encodings,
    test_lower_writes_the_encoding_it_read,
    test_explain,
    test_explain_modern,
    test_explain_lowering_fates,
    test_batch,
    test_batch_on_the_corpus,
    test_batch_progress_on_a_terminal,
    test_errors,
    test_no_input_crashes_the_tool,
    test_binary_output_onto_a_terminal,
    test_progress_of_a_long_single_input,
    test_progress_of_a_large_preview,
    test_preview_of_a_large_sheet,
    test_preview_pairs_records_with_their_rules,
    test_preview_of_a_record_many_rules_name,
    test_tool_converts_text_through_the_library,
    test_pack_stores_what_a_host_stores,
    test_skip_refused,
    test_roundtrip_report,
    test_corpus_round_trips,
    test_version,
    test_help,
    test_standard_streams,
    test_import_output_summary,
    test_export_to_outputs_that_are_not_files,
    test_failure_leaves_outputs_as_they_were,
    test_interrupt_leaves_no_temporary,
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
