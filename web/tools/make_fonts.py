#!/usr/bin/env python3
"""The site's two font files: Noto Sans CJK JP regular and bold from the
Debian font, cut to the characters the app shows, as WOFF2.

    make_fonts.py CHARSET_FILE OUT_DIR
"""
import os
import subprocess
import sys

FONTS = {
    "font-regular.woff2": "NotoSansCJK-Regular.ttc",
    "font-bold.woff2": "NotoSansCJK-Bold.ttc",
}
FOLDERS = ["/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/noto"]


def find(name):
    for folder in FOLDERS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return path
    sys.exit("make_fonts: %s not found (install fonts-noto-cjk)" % name)


def main():
    charset_file, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    for target, name in FONTS.items():
        subprocess.run(
            ["pyftsubset", find(name), "--font-number=0", "--text-file=" + charset_file,
             "--flavor=woff2", "--layout-features=kern,palt,vert", "--no-hinting",
             "--desubroutinize", "--output-file=" + os.path.join(out, target)],
            check=True)


if __name__ == "__main__":
    main()
