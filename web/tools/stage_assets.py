#!/usr/bin/env python3
"""Lays out the web asset package: the generated art, squeezed, under the
hand-written assets (the source tree wins, as in the desktop's root order),
and writes the characters every text may show, for the font subset.

    stage_assets.py SOURCE_ASSETS GENERATED_ASSETS OUT_DIR CHARSET_FILE SRC_DIR
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Not shown by any screen: the site's own icons come from here separately.
SKIPPED = ("AppIcon",)


def squeeze(path):
    # Palette PNGs: the art is flat colour, so 256 colours hold it; a file
    # pngquant cannot improve is kept as it was.
    result = subprocess.run(
        ["pngquant", "--force", "--skip-if-larger", "--quality", "60-95", "--speed", "3", "--strip",
         "--output", path, path],
        capture_output=True)
    if result.returncode not in (0, 98, 99):
        sys.exit("stage_assets: pngquant failed on %s: %s" % (path, result.stderr.decode()))


def copy_tree(source, out, pngs):
    for folder, dirs, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        if relative.split(os.sep)[0] in SKIPPED:
            continue
        os.makedirs(os.path.join(out, relative), exist_ok=True)
        for name in files:
            target = os.path.join(out, relative, name)
            shutil.copyfile(os.path.join(folder, name), target)
            if name.endswith(".png") and pngs is not None:
                pngs.append(target)


def charset(roots, out_file):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if name.endswith((".json", ".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7F)
    # Typographic marks a label may be given at run time.
    chars.update("…–—’“”・、。「」（）：％＋－×÷")
    with open(out_file, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))


def main():
    source, generated, out, charset_file, src_dir = sys.argv[1:6]
    shutil.rmtree(out, ignore_errors=True)
    pngs = []
    copy_tree(generated, out, pngs)
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        list(pool.map(squeeze, pngs))
    copy_tree(source, out, None)
    charset([source, src_dir], charset_file)


if __name__ == "__main__":
    main()
