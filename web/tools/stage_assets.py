#!/usr/bin/env python3
"""Lays out the web asset package: the generated art, squeezed, under the
hand-written assets (the source tree wins, as in the desktop's root order).

    stage_assets.py SOURCE_ASSETS GENERATED_ASSETS OUT_DIR
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Not shown by any screen: the site's own icons come from here separately;
# the desktop's faces (the browser draws text with the site's WOFF2 files).
SKIPPED = ("AppIcon", "Font")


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


def main():
    source, generated, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    pngs = []
    copy_tree(generated, out, pngs)
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        list(pool.map(squeeze, pngs))
    copy_tree(source, out, None)


if __name__ == "__main__":
    main()
