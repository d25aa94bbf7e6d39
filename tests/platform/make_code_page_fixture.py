#!/usr/bin/python3
"""Writes code_pages.txt: every byte of code pages 1251 and 866 with its Unicode code point, from Python's codecs."""
import pathlib

lines = []
for name, codec in (("1251", "cp1251"), ("866", "cp866")):
    for b in range(256):
        try:
            point = ord(bytes([b]).decode(codec))
        except UnicodeDecodeError:
            point = -1  # no character at this byte
        lines.append(f"{name} {b} {point}")
pathlib.Path(__file__).with_name("code_pages.txt").write_text("\n".join(lines) + "\n")
