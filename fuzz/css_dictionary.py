#!/usr/bin/env python3
"""Writes the fuzzers' dictionaries of the CSS vocabulary: every property name and value
keyword of the two vocabulary lists, and the marks of the grammar, once as 8-bit text and
once as UTF-16LE.

    css_dictionary.py PROPERTIES.def VALUES.def OUT.dict OUT_UTF16.dict
"""
import re
import sys

MARKS = ["@", "/*", "*/", "<!--", "-->", "{", "}", ";", ":", ",", ".", "#", "!important", "@import", "@media",
         "@supports", "@keyframes", '"', "'", "\\", "(", ")", "[", "]", "\t", "\n", "\r\n", "\xef\xbb\xbf"]


def vocabulary(path, macro):
    with open(path, encoding="ascii") as rows:
        return re.findall(r'^%s\([^,]+, "([^"]+)"' % macro, rows.read(), re.MULTILINE)


def entry(word):
    return '"' + "".join(c if (c.isascii() and c.isalnum()) or c in "-@/*<>!{}:;,.#" else "\\x%02x" % ord(c) for c in word) + '"\n'


def wide_entry(word):
    return '"' + "".join(entry(c)[1:-2] + "\\x00" for c in word) + '"\n'


def main(properties, values, out, out_wide):
    words = vocabulary(properties, "ORV_PROPERTY") + vocabulary(values, "ORV_VALUE") + MARKS
    with open(out, "w", encoding="ascii") as narrow, open(out_wide, "w", encoding="ascii") as wide:
        for word in words:
            narrow.write(entry(word))
            wide.write(wide_entry(word))


if __name__ == "__main__":
    main(*sys.argv[1:])
