#!/usr/bin/env python3
"""Lays out the web asset package: the generated art, squeezed, under the
hand-written assets (the source tree wins, as in the desktop's root order),
in OUT_DIR, and packs it into one gzipped file the page unpacks into the
module's file system.

    stage_assets.py SOURCE_ASSETS GENERATED_ASSETS OUT_DIR PACK_FILE

The art goes in as lossless WebP (a palette first: the art is flat colour),
a third smaller than the PNG. The pack: "PFPK", the index's length (4 bytes,
little-endian), the index as JSON ({"files": [[path, offset, size, width,
height], ...]}, sizes for images only), then the files' bytes. Files equal
byte for byte (the two decks share their spades and hearts) are held once,
every name pointing at the same bytes, so the page decodes them once.
"""
import hashlib
import json
import os
import struct
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Not shown by any screen: the site's own icons come from here separately;
# the desktop's faces (the browser draws text with the site's WOFF2 files).
SKIPPED = ("AppIcon", "Font")
LOSSY_ABOVE = 32 * 1024  # bytes of lossless WebP


def run(command, path, allowed=(0,)):
    result = subprocess.run(command, capture_output=True)
    if result.returncode not in allowed:
        sys.exit("stage_assets: %s failed on %s: %s" % (command[0], path, result.stderr.decode()))


def squeeze(path):
    original = path + ".original"
    shutil.copyfile(path, original)
    # 256 colours hold the art; a file pngquant cannot improve stays as it was.
    run(["pngquant", "--force", "--skip-if-larger", "--quality", "60-95", "--speed", "3", "--strip",
         "--output", path, path], path, (0, 98, 99))
    webp = path[:-4] + ".webp"
    run(["cwebp", "-quiet", "-lossless", "-z", "9", "-metadata", "none", path, "-o", webp], path)
    # A large picture of soft gradients (the felt) is smaller at a high
    # lossy quality, with no difference to see (from the full colours: the
    # palette's dither costs a lossy coder more than it saves).
    if os.path.getsize(webp) > LOSSY_ABOVE:
        lossy = webp + ".lossy"
        run(["cwebp", "-quiet", "-q", "92", "-m", "6", "-alpha_q", "100", "-metadata", "none", original, "-o",
             lossy], path)
        if os.path.getsize(lossy) < os.path.getsize(webp):
            os.replace(lossy, webp)
        else:
            os.remove(lossy)
    os.remove(path)
    os.remove(original)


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


def without_comments(text):
    # The engine's reader takes // and /* */ comments; JSON does not.
    out = []
    i = 0
    in_string = False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1:i + 2])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def minify_json(out):
    # Comments and whitespace are half a template and a plain host sends them all.
    for folder, dirs, files in os.walk(out):
        for name in files:
            if name.endswith(".json"):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                try:
                    value = json.loads(without_comments(text))
                except ValueError:
                    continue  # the engine reports it, with the file's own line numbers
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(value, f, ensure_ascii=False, separators=(",", ":"))


def image_size(data):
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:4] == b"RIFF" and data[8:12] == b"WEBP":
        chunk = data[12:16]
        if chunk == b"VP8L":
            bits = struct.unpack("<I", data[21:25])[0]
            return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
        if chunk == b"VP8X":
            return (int.from_bytes(data[24:27], "little") + 1, int.from_bytes(data[27:30], "little") + 1)
        if chunk == b"VP8 ":
            w, h = struct.unpack("<HH", data[26:30])
            return w & 0x3FFF, h & 0x3FFF
    return None


def pack(out, pack_file):
    blob = bytearray()
    at = {}
    files = []
    for folder, dirs, names in os.walk(out):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            digest = hashlib.sha256(data).digest()
            if digest not in at:
                at[digest] = len(blob)
                blob += data
            entry = [os.path.relpath(path, out).replace(os.sep, "/"), at[digest], len(data)]
            if name.endswith((".png", ".webp")):
                size = image_size(data)
                if size is None:
                    sys.exit("stage_assets: cannot read the size of " + path)
                entry += list(size)
            files.append(entry)
    index = json.dumps({"files": files}, separators=(",", ":")).encode()
    raw = pack_file + ".raw"
    with open(raw, "wb") as f:
        f.write(b"PFPK" + struct.pack("<I", len(index)) + index + blob)
    # zopfli: the smallest gzip stream, worth its seconds once per change.
    with open(pack_file + ".tmp", "wb") as f:
        subprocess.run(["zopfli", "--i5", "-c", raw], stdout=f, check=True)
    os.remove(raw)
    os.replace(pack_file + ".tmp", pack_file)


def main():
    source, generated, out, pack_file = sys.argv[1:5]
    shutil.rmtree(out, ignore_errors=True)
    pngs = []
    copy_tree(generated, out, pngs)
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        list(pool.map(squeeze, pngs))
    copy_tree(source, out, None)
    minify_json(out)
    pack(out, pack_file)


if __name__ == "__main__":
    main()
