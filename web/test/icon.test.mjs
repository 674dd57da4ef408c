// The maskable icon keeps its words inside the circle every launcher's mask
// keeps (80 % of the width across): outside it, only the felt.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { chromium } from "playwright-core";
import { launchOptions, site } from "./support.mjs";

test("the maskable icon's words sit in the safe zone", { timeout: 60000 }, async (t) => {
  const manifest = JSON.parse(readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
  const maskable = manifest.icons.find((icon) => icon.purpose === "maskable");
  assert.ok(maskable, "the manifest names a maskable icon");
  const browser = await chromium.launch(launchOptions());
  t.after(() => browser.close());
  const page = await browser.newPage();
  const png = readFileSync(path.join(site, maskable.src)).toString("base64");
  // Bright pixels (the white letter, the gold words) by distance from the centre.
  const found = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const c = canvas.getContext("2d");
    c.drawImage(image, 0, 0);
    const pixels = c.getImageData(0, 0, canvas.width, canvas.height).data;
    const centre = canvas.width / 2;
    let inside = 0;
    let outside = 0;
    for (let y = 0; y < canvas.height; y++) {
      for (let x = 0; x < canvas.width; x++) {
        const i = (y * canvas.width + x) * 4;
        if (pixels[i] < 150) continue; // the felt is dark in red
        if (Math.hypot(x + 0.5 - centre, y + 0.5 - centre) <= 0.4 * canvas.width) inside++;
        else outside++;
      }
    }
    return { inside, outside, width: canvas.width };
  }, png);
  assert.equal(found.width, 512);
  assert.ok(found.inside > 1000, "the words are drawn: " + JSON.stringify(found));
  assert.equal(found.outside, 0, "nothing bright outside the safe circle");
});
