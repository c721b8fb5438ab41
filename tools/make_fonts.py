#!/usr/bin/python3
"""Writes the interface fonts Font/EN.ttf, Font/CN.ttf and Font/TC.ttf under Assets/Resources.

Each is a subset of a free font from Debian, cut down to the characters its language table uses
(plus printable ASCII and common punctuation), so the game ships a few hundred kilobytes instead
of megabytes. EN comes from DejaVu Sans, CN and TC from WenQuanYi Micro Hei. The licence of each
source font is copied beside the subsets.
"""
import json
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "Assets" / "Resources"
TABLES = RES / "Data" / "Shared" / "Localization"
OUT = RES / "Font"

DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
WQY = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
LICENCES = {
    "LICENSE-DejaVu.txt": pathlib.Path("/usr/share/doc/fonts-dejavu-core/copyright"),
    "LICENSE-WenQuanYi.txt": pathlib.Path("/usr/share/doc/fonts-wqy-microhei/copyright"),
}

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
# Punctuation and symbols a text may use beyond the tables.
EXTRA_LATIN = "\u00a0\u00b7\u00d7\u2013\u2014\u2018\u2019\u201c\u201d\u2026"
EXTRA_CJK = "\u3000\u3001\u3002\u300a\u300b\u300c\u300d\uff01\uff08\uff09\uff0c\uff1a\uff1b\uff1f\uff5e"


def table_text(name):
    table = json.loads((TABLES / f"{name}.json").read_text(encoding="utf-8"))
    return "".join(table.values())


def subset(source, font_number, text, out):
    chars = sorted(set(text) - {"\n"})
    unicodes = ",".join(f"U+{ord(c):04X}" for c in chars)
    cmd = [sys.executable, "-m", "fontTools.subset", str(source), f"--unicodes={unicodes}",
           f"--output-file={out}", "--layout-features=*", "--no-hinting", "--desubroutinize",
           "--name-IDs=*", "--name-legacy", "--name-languages=*"]
    if font_number is not None:
        cmd.append(f"--font-number={font_number}")
    subprocess.run(cmd, check=True)
    print(f"{out.relative_to(ROOT)}: {len(chars)} characters, {out.stat().st_size} bytes")


def main():
    for f in [DEJAVU, WQY, *LICENCES.values()]:
        if not f.exists():
            sys.exit(f"missing {f}: sudo apt-get install fonts-dejavu-core fonts-wqy-microhei python3-fonttools")
    OUT.mkdir(parents=True, exist_ok=True)
    subset(DEJAVU, None, ASCII + EXTRA_LATIN + table_text("EN"), OUT / "EN.ttf")
    for name in ("CN", "TC"):
        subset(WQY, 0, ASCII + EXTRA_LATIN + EXTRA_CJK + table_text(name), OUT / f"{name}.ttf")
    for name, source in LICENCES.items():
        shutil.copyfile(source, OUT / name)


if __name__ == "__main__":
    main()
