#!/usr/bin/env python3
"""The app's two text faces, regular and bold, cut from the faces
fontconfig chose (the list `pushfold-artgen --font-list` writes) to the
characters the app's texts may show.

    fonts.py charset OUT_FILE ROOT...
    fonts.py desktop FONT_LIST CHARSET_FILE OUT_DIR   Regular.otf, Bold.otf
    fonts.py web FONT_LIST CHARSET_FILE OUT_DIR       font-regular.woff2, font-bold.woff2

The desktop faces keep their hints, every layout feature and the .notdef
outline, so text draws exactly as with the whole face. The site's are
smaller: unhinted (the browser does not use them), three features, WOFF2.
A file is rewritten only when its contents change, so that a build redoes
what depends on it only then.
"""
import os
import subprocess
import sys
import tempfile

FLAVORS = {
    "desktop": {
        "names": {"regular": "Regular.otf", "bold": "Bold.otf"},
        "options": ["--layout-features=*", "--notdef-outline"],
    },
    "web": {
        "names": {"regular": "font-regular.woff2", "bold": "font-bold.woff2"},
        "options": ["--flavor=woff2", "--layout-features=kern,palt,vert", "--no-hinting",
                    "--desubroutinize"],
    },
}


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def charset(out_file, roots):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if name.endswith((".json", ".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7F)
    # Typographic marks a label may be given at run time.
    chars.update("…–—’“”・、。「」（）：％＋－×÷")
    write_if_changed(out_file, "".join(sorted(chars)).encode("utf-8"))


def read_font_list(path):
    # Lines of "weight<TAB>file<TAB>face index".
    faces = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 3 or not fields[2].isdigit():
                sys.exit("fonts.py: %s: bad line %r" % (path, line))
            faces[fields[0]] = (fields[1], int(fields[2]))
    if "regular" not in faces:
        sys.exit("fonts.py: %s names no regular face (install fonts-noto-cjk)" % path)
    faces.setdefault("bold", faces["regular"])
    return faces


def cut(flavor, font_list, charset_file, out_dir):
    chosen = FLAVORS[flavor]
    os.makedirs(out_dir, exist_ok=True)
    for weight, (source, index) in read_font_list(font_list).items():
        with tempfile.TemporaryDirectory() as scratch:
            made = os.path.join(scratch, "face")
            subprocess.run(["pyftsubset", source, "--font-number=%d" % index, "--text-file=" + charset_file,
                            "--output-file=" + made] + chosen["options"], check=True)
            with open(made, "rb") as f:
                write_if_changed(os.path.join(out_dir, chosen["names"][weight]), f.read())


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "charset":
        charset(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 5 and sys.argv[1] in FLAVORS:
        cut(*sys.argv[1:5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
