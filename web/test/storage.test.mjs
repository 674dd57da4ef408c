// A full browser storage on the phone: the player is told once, the hands of
// this run still count on screen, and what is stored stays consistent (a
// row that could not be written is not counted), so a reload reads back
// every stored row without a complaint.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { chooseLanguage, openApp, repo, started, touch, until } from "./support.mjs";

mkdirSync(path.join(repo, "build/web/shots"), { recursive: true });

const NOTICE = "Storage is full: new hands are kept until you close this page";

test("a full storage on the phone", { timeout: 180000 }, async (t) => {
  const { server, page, errors, run } = await openApp(t, { locale: "en-US" });
  const warnings = [];
  page.on("console", (m) => warnings.push(m.text()));
  await page.goto(server.url);
  await started(page);
  await run("wait 1");
  await chooseLanguage(page, run, "English");

  // Another page of the site filled the storage to the last character.
  await page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      for (;;) {
        try {
          localStorage.setItem("other." + n++, "x".repeat(size));
        } catch (e) {
          break;
        }
      }
    }
  });
  assert.equal(await page.isVisible("#storage-full"), false);

  await touch(page, "Top/StartButton1/ClickTarget");
  await run("wait 0.5");
  await touch(page, "PositionSelect/UTG/ClickTarget");
  await run("wait 0.5");
  await touch(page, "StackSelect/Fix_10BB/ClickTarget");
  await run("wait 1");
  for (let i = 0; i < 3; i++) {
    await until("the hero's turn", async () => (await run("shown UI/Right/Bet/FoldClickTarget")) === "true", 30);
    await run("wait 0.4"); // past the first-tap wait of a button just shown
    await touch(page, "UI/Right/Bet/FoldClickTarget");
    const marks = ["MaruFold", "BatsuFold"].map((m) => "shown UI/Right/Bet/Judge/" + m);
    const marked = async () => (await run(marks[0])) === "true" || (await run(marks[1])) === "true";
    await until("the verdict", marked);
    await until("the verdict to go", async () => !(await marked()), 30);
  }
  // Told once, in words a thumb can close.
  await until("the notice", () => page.isVisible("#storage-full"));
  assert.equal(await page.textContent("#storage-full-text"), NOTICE);
  await page.screenshot({ path: path.join(repo, "build/web/shots/storage-full.png") });
  const close = await page.locator("#storage-full-close").boundingBox();
  assert.ok(Math.min(close.width, close.height) >= 54, JSON.stringify(close));
  await page.tap("#storage-full-close");
  assert.equal(await page.isVisible("#storage-full"), false);

  await touch(page, "UI/Right/Button_Result");
  await until("the results", async () => (await run("layout")) === "Layout_Result");
  await run("wait 1");
  assert.equal(await run("text Left/Count"), "3", "this run's hands all count on screen");
  assert.equal(await page.isVisible("#storage-full"), false, "not told again");

  // What is stored agrees with itself: the count counts rows that are there.
  const stored = await page.evaluate(() => {
    const count = Number(localStorage.getItem("pushfold.i.HistoryCount") || 0);
    let rows = 0;
    for (let i = 0; localStorage.getItem("pushfold.t.History_" + i); i++) rows++;
    return { count, rows };
  });
  assert.equal(stored.count, stored.rows, JSON.stringify(stored));
  warnings.length = 0;
  await page.reload();
  await started(page);
  await run("wait 1");
  assert.equal(await run("layout"), "Layout_Title");
  assert.deepEqual(warnings.filter((w) => /does not read back|count repaired/.test(w)), []);
  assert.deepEqual(errors, []);
});
