#!/usr/bin/env python3
"""Builds the seed corpora of the fuzz targets in a scratch directory, from the style sheets
that exist at run time: the shared corpus (../shared/corpus, when present), the project's
examples and test inputs, and the inputs kept from earlier findings. Nothing is copied into
the project.

    seeds.py --out DIR --tool ORVCSS [--shared DIR] [--max-len BYTES]

Large style sheets are cut at rule ends into pieces of at most --max-len bytes, the length
the fuzzers are run with. DIR/<target>/ receives the seeds of each target:
import_ansi and roundtrip the pieces, import_utf16 the pieces as UTF-16LE, export the
document blocks that the host tool (orvcss import, then orvcss pack) makes from the pieces.
"""
import argparse
import hashlib
import os
import pathlib
import subprocess
import sys
import tempfile

PROJECT = pathlib.Path(__file__).resolve().parent.parent
TEXT_TARGETS = ("import_ansi", "roundtrip", "lower")


def style_sheets(shared):
    sources = sorted(shared.glob("corpus/*.css")) if shared.is_dir() else []
    if not sources and os.environ.get("CI") == "true":
        sys.exit(f"seeds.py: no style sheets in {shared / 'corpus'} (CI=true)")
    sources += sorted(PROJECT.glob("examples/*.css")) + sorted(PROJECT.glob("tests/**/*.css"))
    return sources


def pieces(text, max_len):
    """The text cut after a "}" wherever the piece would otherwise outgrow max_len."""
    start = 0
    while start < len(text):
        end = min(start + max_len, len(text))
        if end < len(text):
            cut = text.rfind(b"}", start, end)
            end = cut + 1 if cut > start else end
        yield text[start:end]
        start = end


def store(directory, data):
    directory.mkdir(parents=True, exist_ok=True)
    (directory / hashlib.sha1(data).hexdigest()).write_bytes(data)


def export_seeds(tool, css_pieces, out, max_len):
    """Document blocks packed from the records the pieces import to."""
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        sheets = []
        for index, piece in enumerate(css_pieces):
            sheets.append(scratch / ("piece%05d.css" % index))
            sheets[-1].write_bytes(piece)
        # Pieces without a rule fail to import; the batch carries on and says so.
        subprocess.run([tool, "import", "--out-dir", str(scratch / "records")] + [str(s) for s in sheets],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        for records in sorted((scratch / "records").glob("*.bin")):
            document = scratch / "document.bin"
            packed = subprocess.run([tool, "pack", str(records), "-o", str(document)],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            if packed.returncode == 0 and document.stat().st_size <= max_len:
                store(out, document.read_bytes())
    for document in PROJECT.glob("examples/*.bin"):
        store(out, document.read_bytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--tool", required=True, help="the host tool orvcss")
    parser.add_argument("--shared", type=pathlib.Path, default=PROJECT.parent / "shared")
    parser.add_argument("--max-len", type=int, default=4096, help="longest text seed")
    parser.add_argument("--max-document-len", type=int, default=16384, help="longest document seed")
    args = parser.parse_args()

    css_pieces = []
    for sheet in style_sheets(args.shared):
        css_pieces += list(pieces(sheet.read_bytes(), args.max_len))
    for piece in css_pieces:
        for target in TEXT_TARGETS:
            store(args.out / target, piece)
        store(args.out / "import_utf16", piece.decode("cp1252", errors="replace").encode("utf-16-le"))
    export_seeds(args.tool, css_pieces, args.out / "export", args.max_document_len)

    regressions = PROJECT / "tests" / "robustness" / "regressions"
    for kept in regressions.glob("*/*"):
        store(args.out / kept.parent.name, kept.read_bytes())

    for target in sorted(p.name for p in args.out.iterdir()):
        print("%s: %d seeds" % (target, len(list((args.out / target).iterdir()))), file=sys.stderr)


if __name__ == "__main__":
    main()
