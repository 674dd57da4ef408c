// A new version on a plain static host reaches a player who already has the
// old one in the service worker: served v1, then v2 in its place, the page
// offers "A new version is ready" and a tap brings v2. Once behind a host
// that compresses nothing and lets the browser keep files for ten minutes,
// once behind python's http.server (no cache headers: the browser guesses).
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { phoneContext, serve, site, started, until } from "./support.mjs";

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

async function pythonServer(dir) {
  const port = await freePort();
  const child = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", "--directory", dir, String(port)], {
    stdio: "ignore",
  });
  process.on("exit", () => child.kill());
  const url = "http://127.0.0.1:" + port + "/";
  await until("python's server", () => fetch(url).then(() => true, () => false));
  return { url, stop: () => child.kill() };
}

// v2 as a new build differs: another page and another worker version.
function makeV2(dir) {
  const page = path.join(dir, "index.html");
  writeFileSync(page, readFileSync(page, "utf8").replace("<head>", '<head>\n<meta name="pushfold-build" content="v2">'));
  const worker = path.join(dir, "sw.js");
  writeFileSync(worker, readFileSync(worker, "utf8").replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-v2"'));
}

const HOSTS = [
  { name: "a plain host with max-age=600", start: (dir) => serve(dir, ["--plain", "--max-age=600"]) },
  { name: "python3 -m http.server", start: pythonServer },
];

for (const host of HOSTS) {
  test("an update arrives from " + host.name, { timeout: 120000 }, async (t) => {
    const dir = mkdtempSync(path.join(tmpdir(), "pushfold-site-"));
    cpSync(site, dir, { recursive: true });
    const server = await host.start(dir);
    const context = await phoneContext({ locale: "en-US" });
    t.after(async () => {
      await context.close();
      server.stop();
      rmSync(dir, { recursive: true, force: true });
    });
    const page = context.pages()[0] || (await context.newPage());
    const build = () => page.evaluate(() => document.querySelector('meta[name="pushfold-build"]')?.content || "v1");

    await page.goto(server.url);
    await started(page);
    await until("the worker to control the page", () => page.evaluate(() => !!navigator.serviceWorker.controller));
    assert.equal(await build(), "v1");
    assert.equal(await page.isVisible("#update"), false, "no offer on the first install");

    // The player's language speaks the offer.
    await page.evaluate(() => localStorage.setItem("pushfold.t.LocalizeSetting", "English"));
    makeV2(dir);
    await page.reload();
    await started(page);
    // Still v1 from the worker's cache, with v2 waiting.
    assert.equal(await build(), "v1");
    await until("the offer of v2", () => page.isVisible("#update"), 30);
    assert.match(await page.textContent("#update-take"), /^A new version is ready/);
    const box = await page.locator("#update-take").boundingBox();
    assert.ok(Math.min(box.width, box.height) >= 54, "a thumb's size: " + JSON.stringify(box));

    await page.tap("#update-take");
    await until("v2 to start", async () => {
      try {
        return (await build()) === "v2" && (await page.evaluate(() => window.pushfold.stats.firstFrameMs !== null));
      } catch (e) {
        return false; // the page is reloading
      }
    }, 30);
    // And v2 is what the worker now keeps: offline, it starts v2.
    await context.setOffline(true);
    await page.reload();
    await started(page);
    assert.equal(await build(), "v2");
    assert.equal(await page.isVisible("#update"), false);
  });
}
