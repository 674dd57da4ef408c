// A static server for the built site on this machine only, compressing as a
// static host would (gzip for what compresses).
//   node web/serve.js [DIR] [PORT] [--plain] [--max-age=SECONDS]
// (defaults: build/web/site, 8080; 0: any free port). --plain sends every
// file as it is, as a host that compresses nothing; --max-age lets the
// browser keep files that long without asking, instead of revalidating.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const crypto = require("crypto");

const args = process.argv.slice(2).filter((a) => !a.startsWith("--"));
const flags = process.argv.slice(2).filter((a) => a.startsWith("--"));
const plain = flags.includes("--plain");
const maxAgeFlag = flags.find((a) => a.startsWith("--max-age="));
const cacheControl = maxAgeFlag ? "max-age=" + Number(maxAgeFlag.slice(10)) : "no-cache";
for (const flag of flags) {
  if (flag !== "--plain" && !/^--max-age=\d+$/.test(flag)) {
    console.error("serve.js: unknown option " + flag);
    process.exit(2);
  }
}
const root = path.resolve(args[0] || "build/web/site");
const port = Number(args[1] || 8080);
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".woff2": "font/woff2",
  ".png": "image/png",
  ".webp": "image/webp",
  ".gz": "application/gzip",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};
// Already compressed inside.
const STORED = new Set([".woff2", ".png", ".webp", ".gz"]);

const gzipped = new Map();

const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    const ext = path.extname(file);
    // Revalidated on every use, answered 304 while unchanged, as static hosts do.
    const etag = '"' + crypto.createHash("sha1").update(body).digest("hex").slice(0, 20) + '"';
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, { ETag: etag, "Cache-Control": cacheControl }).end();
      return;
    }
    const headers = { "Content-Type": TYPES[ext] || "application/octet-stream", "Cache-Control": cacheControl, ETag: etag };
    if (!plain && !STORED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      // Compressed once per version of the file, as a host keeps it ready.
      if (!gzipped.has(etag)) gzipped.set(etag, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(etag);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
});
// Port 0 takes a free one; the line says which.
server.listen(port, "127.0.0.1", () => {
  console.log("pushfold: serving " + root + " on http://127.0.0.1:" + server.address().port + "/");
});
