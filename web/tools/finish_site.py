#!/usr/bin/env python3
"""Puts the static files beside the built module, compresses the module and
its package (a plain host sends files as they are: the page unpacks them),
and writes the service worker with this build's file list and a version
from their contents.

    finish_site.py WEB_SOURCE_DIR SITE_DIR ICON_DIR
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

STATIC = ["manifest.webmanifest"]
ICONS = {"Icon192.png": "icon-192.png", "Icon512.png": "icon-512.png",
         "IconMaskable512.png": "icon-maskable-512.png"}
# Fetched by the page and unpacked with the browser's DecompressionStream
# (the asset pack comes packed from stage_assets.py).
PACKED = ["pushfold.wasm"]


def pack(site, name):
    raw = os.path.join(site, name)
    packed = raw + ".gz"
    if not os.path.exists(raw):
        if not os.path.exists(packed):
            sys.exit("finish_site: neither %s nor %s.gz is there" % (name, name))
        return  # packed by an earlier run; the link writes it anew
    # zopfli: the smallest gzip stream, worth its seconds once per link.
    with open(packed + ".tmp", "wb") as f:
        subprocess.run(["zopfli", "--i5", "-c", raw], stdout=f, check=True)
    os.replace(packed + ".tmp", packed)
    os.remove(raw)


def main():
    web, site, icons = sys.argv[1:4]
    for name in STATIC:
        shutil.copyfile(os.path.join(web, name), os.path.join(site, name))
    # The page script goes inline: one request less before anything starts.
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(web, "page.js"), encoding="utf-8") as f:
        script = f.read()
    tag = '<script src="page.js"></script>'
    if tag not in page:
        sys.exit("finish_site: index.html does not load page.js")
    # What the first frame draws, decoded while the module starts.
    placeholder = "/*@FIRST_IMAGES@*/ []"
    if placeholder not in script:
        sys.exit("finish_site: page.js has no place for the first frame's images")
    with open(os.path.join(web, "first-images.json"), encoding="utf-8") as f:
        first = json.load(f)
    script = script.replace(placeholder, json.dumps(first, separators=(",", ":")))
    page = page.replace(tag, "<script>\n" + script + "</script>")
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    # Left by earlier layouts of the site.
    for name in ["page.js", "pushfold.data", "pushfold.data.gz"]:
        if os.path.exists(os.path.join(site, name)):
            os.remove(os.path.join(site, name))
    for name in PACKED:
        pack(site, name)
    for source, target in ICONS.items():
        shutil.copyfile(os.path.join(icons, source), os.path.join(site, target))
    files = sorted(
        name for name in os.listdir(site)
        if os.path.isfile(os.path.join(site, name)) and name != "sw.js" and not name.startswith("."))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # "./" is the page itself, as a start from the home screen asks for it.
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", ", ".join(json.dumps(n) for n in ["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
