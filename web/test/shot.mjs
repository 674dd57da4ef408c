// Quick look: opens the site on a phone viewport and writes a screenshot.
//   node web/test/shot.mjs URL OUT.png [w h]
import { chromium } from "playwright-core";
const [url, out, w = "844", h = "390"] = process.argv.slice(2);
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args });
const context = await browser.newContext({ viewport: { width: +w, height: +h }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
const page = await context.newPage();
page.on("console", (m) => console.log("console:", m.text()));
page.on("pageerror", (e) => console.log("pageerror:", e.message));
await page.goto(url);
await page.waitForFunction(() => window.pushfold && window.pushfold.stats.firstFrameMs !== null, null, { timeout: 20000 }).catch((e) => console.log("no first frame", e.message));
await page.waitForTimeout(1500);
console.log(JSON.stringify(await page.evaluate(() => window.pushfold.stats)));
await page.screenshot({ path: out });
await browser.close();
