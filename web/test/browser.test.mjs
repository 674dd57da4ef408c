// The site on a phone: first start, the single-hand drill played by touch,
// reloads keeping the settings, an offline start from the service worker,
// the four-hand drill and the calculator. Screenshots go to build/web/shots/.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { openApp, repo, started, touch, until } from "./support.mjs";

const shots = path.join(repo, "build/web/shots");
mkdirSync(shots, { recursive: true });

const MARKS = ["MaruFold", "BatsuFold", "MaruAllIn", "BatsuAllIn"];

test("the web app on a phone", { timeout: 240000 }, async (t) => {
  const { server, context, page, errors, run } = await openApp(t);
  const shot = (name) => page.screenshot({ path: path.join(shots, name + ".png") });

  await t.test("first start asks for the language", async () => {
    await page.goto(server.url);
    await started(page);
    // The site's list of what the first frame draws is decoded while the
    // module starts: an image missing from it waits for the first frame.
    await page.waitForFunction(() => window.pushfold.stats.firstFrameImages !== null);
    const expected = JSON.parse(readFileSync(path.join(repo, "web/first-images.json"), "utf8"));
    assert.deepEqual(await page.evaluate(() => window.pushfold.stats.firstFrameImages), expected);
    await run("wait 1");
    assert.equal(await run("shown Popup_SelectLanguage"), "true");
    await shot("1-language");
    await touch(page, "Popup_SelectLanguage/English/ClickTarget");
    await run("wait 0.3");
    await touch(page, "Popup_SelectLanguage/ButtonOK/ClickTarget");
    await run("wait 0.5");
    assert.equal(await run("pref text LocalizeSetting"), "English");
    assert.equal(await run("layout"), "Layout_Title");
    await shot("2-title");
  });

  await t.test("the driver answers errors as the script driver does", async () => {
    await assert.rejects(run("tap No/Such/Node"), /error: no node "No\/Such\/Node"/);
    await assert.rejects(run("frames -1"), /frames: bad argument/);
    assert.equal(await run("frames 2"), "");
  });

  await t.test("five answers in the single-hand drill, by touch", async () => {
    await touch(page, "Top/StartButton1/ClickTarget");
    await run("wait 0.5");
    await touch(page, "PositionSelect/UTG/ClickTarget");
    await run("wait 0.5");
    await touch(page, "StackSelect/Fix_10BB/ClickTarget");
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_Game");
    const answers = ["FoldClickTarget", "AllInClickTarget", "FoldClickTarget", "AllInClickTarget", "FoldClickTarget"];
    for (const [i, button] of answers.entries()) {
      await until("the hero's turn", async () => (await run("shown UI/Right/Bet/" + button)) === "true", 30);
      if (i === 0) await shot("3-game");
      await touch(page, "UI/Right/Bet/" + button);
      let shown = [];
      await until("a verdict mark", async () => {
        shown = [];
        for (const mark of MARKS) if ((await run("shown UI/Right/Bet/Judge/" + mark)) === "true") shown.push(mark);
        return shown.length > 0;
      });
      assert.equal(shown.length, 1, "one mark at a time: " + shown);
      assert.ok(shown[0].endsWith(button.startsWith("Fold") ? "Fold" : "AllIn"), "the mark names the answer given: " + shown[0]);
      if (i === 0) await shot("4-verdict");
      await until("the mark to go", async () => (await run("shown UI/Right/Bet/Judge/" + shown[0])) === "false", 30);
    }
    // Each touch was taken once: five answers in the results.
    await touch(page, "UI/Right/Button_Result");
    await until("the results", async () => (await run("layout")) === "Layout_Result");
    await run("wait 1");
    assert.equal(await run("text Left/Count"), "5");
    await shot("5-results");
  });

  let stored;
  await t.test("a reload keeps the language and the trophies", async () => {
    stored = await page.evaluate(() => ({ ...localStorage }));
    await page.reload();
    await started(page);
    await run("wait 1");
    assert.equal(await run("pref text LocalizeSetting"), "English");
    const now = await page.evaluate(() => ({ ...localStorage }));
    // The run goes on after the reload, and stores the hand it deals; the
    // page notes what this start's first frame drew.
    const changing = ["pushfold.i.BootCount", "pushfold.t.RunInProgress", "pushfold.page.firstImages"];
    for (const [key, value] of Object.entries(stored)) {
      if (!changing.includes(key)) assert.equal(now[key], value, key);
    }
    assert.equal(Number(now["pushfold.i.BootCount"]), Number(stored["pushfold.i.BootCount"]) + 1);
    assert.equal(await run("layout"), "Layout_Game");
    await touch(page, "UI/Right/Button_Exit");
    await run("wait 0.5");
    await touch(page, "Popup_LeaveRun/ButtonLeave/ClickTarget");
    await until("the title", async () => (await run("layout")) === "Layout_Title");
    await run("wait 0.5");
    assert.equal(await run("shown Popup_SelectLanguage"), "false");
  });

  await t.test("offline, the service worker still starts it", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until("the worker to control the page", () => page.evaluate(() => !!navigator.serviceWorker.controller));
    server.stop();
    await context.setOffline(true);
    await page.reload();
    await started(page);
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_Title");
    await shot("6-offline-title");
    await context.setOffline(false);
  });

  await t.test("the four-hand drill opens", async () => {
    await touch(page, "Top/StartButton2/ClickTarget");
    await run("wait 0.5");
    await touch(page, "PositionSelect/Unfixed/ClickTarget");
    await run("wait 0.5");
    await touch(page, "StackSelect/Fix_10BB/ClickTarget");
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_4Answer");
    await run("wait 2");
    await shot("7-four-hands");
  });

  await t.test("the calculator opens", async () => {
    // A reload, from the worker's copy again, goes on with the drill; its
    // exit leads to the title.
    await page.reload();
    await started(page);
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_4Answer");
    await touch(page, "UI/Right/Button_Exit");
    await until("the title", async () => (await run("layout")) === "Layout_Title");
    await run("wait 0.5");
    await touch(page, "Top/StartButton3/ClickTarget");
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_Calculator");
    await shot("8-calculator");
  });

  await t.test("upright, the whole design area shows with a hint to turn", async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    await run("wait 0.5");
    assert.equal(await page.isVisible("#turn-hint"), true);
    assert.match(await page.textContent("#turn-hint"), /Turn your phone/);
    await shot("9-upright");
    // The hint speaks the chosen language.
    await page.evaluate(() => localStorage.setItem("pushfold.t.LocalizeSetting", "Japanese"));
    await page.setViewportSize({ width: 391, height: 844 });
    await until("the Japanese hint", async () => /横向き/.test(await page.textContent("#turn-hint")));
    await page.evaluate(() => localStorage.setItem("pushfold.t.LocalizeSetting", "English"));
    await page.setViewportSize({ width: 844, height: 390 });
    await run("wait 0.5");
    assert.equal(await page.isVisible("#turn-hint"), false);
  });

  assert.deepEqual(errors, []);
});
