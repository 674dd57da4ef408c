// Shared by the browser test and the bench: the site's server, Debian's
// chromium on a phone viewport, and the page's driver.
import { spawn } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.PUSHFOLD_SITE || path.join(repo, "build/web/site");
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The server on a free port; resolves to { url, stop }. `flags` as serve.js
// takes them ("--plain", "--max-age=600").
export function serve(dir = site, flags = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(repo, "web/serve.js"), dir, "0", ...flags], { stdio: ["ignore", "pipe", "inherit"] });
    child.on("error", reject);
    // Never left behind, also when the caller fails.
    process.on("exit", () => child.kill());
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (text) => {
      const m = /on (http:\/\/\S+)/.exec(text);
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
  });
}

// The sandbox needs a user namespace that root in a container lacks.
export function launchOptions() {
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return { executablePath: process.env.PUSHFOLD_CHROMIUM || "/usr/bin/chromium", headless: true, args };
}

// A browser profile of its own, kept across reloads (storage, service worker).
export async function phoneContext(options = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), "pushfold-web-"));
  return chromium.launchPersistentContext(profile, { ...launchOptions(), ...phone, ...options });
}

// The site served and a page open in a context of its own, both closed when
// the test `t` ends; the page's uncaught errors gather in `errors`.
export async function openApp(t, contextOptions = {}) {
  const server = await serve();
  const context = await phoneContext(contextOptions);
  t.after(async () => {
    await context.close();
    server.stop();
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return { server, context, page, errors, run: driver(page) };
}

export async function started(page, timeout = 30000) {
  await page.waitForFunction(() => window.pushfold && window.pushfold.stats.firstFrameMs !== null, null, { timeout });
}

export function driver(page) {
  return (line) => page.evaluate((l) => window.pushfold.driver(l), line);
}

// Touches the middle of a node's hit box, as a finger would.
export async function touch(page, nodePath) {
  const box = await page.evaluate((l) => window.pushfold.driver(l), "box " + nodePath);
  const [x, y, w, h] = box.split(" ").map(Number);
  if (!(w > 0 && h > 0)) throw new Error(nodePath + " has an empty box: " + box);
  await page.touchscreen.tap(x + w / 2, y + h / 2);
}

// As touch, once the node is there and shown (as a player waits to see it).
// The first start asks for the language: answer it and close the popup.
export async function chooseLanguage(page, run, language) {
  await touch(page, `Popup_SelectLanguage/${language}/ClickTarget`);
  await run("wait 0.3");
  await touch(page, "Popup_SelectLanguage/ButtonOK/ClickTarget");
  await run("wait 0.5");
}

export async function touchWhenShown(page, nodePath, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const shown = await page
      .evaluate((l) => window.pushfold.driver(l), "shown " + nodePath)
      .catch(() => "false");
    if (shown === "true") break;
    if (Date.now() > end) throw new Error(nodePath + " was not shown within " + seconds + " s");
    await page.waitForTimeout(100);
  }
  await touch(page, nodePath);
}

// Waits until `check` answers true, failing the test after `seconds`.
export async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() >= end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}
