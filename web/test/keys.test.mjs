// The site with a keyboard and a mouse, as on a laptop: the keys and the
// wheel the desktop takes, and the judged hands kept across a reload.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { openApp, repo, started, until } from "./support.mjs";

mkdirSync(path.join(repo, "build/web/shots"), { recursive: true });

test("keys and the wheel in the page", { timeout: 180000 }, async (t) => {
  const { server, page, errors, run } = await openApp(t, {
    viewport: { width: 1280, height: 720 },
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: false,
  });
  const centre = async (nodePath) => {
    const [x, y, w, h] = (await run("box " + nodePath)).split(" ").map(Number);
    return [x + w / 2, y + h / 2];
  };
  const click = async (nodePath) => {
    const [x, y] = await centre(nodePath);
    await page.mouse.click(x, y);
  };
  // A node not built yet is not shown.
  const shown = (nodePath) => run("shown " + nodePath).catch(() => "false");
  const open = async (start) => {
    await click("Top/" + start + "/ClickTarget");
    await run("wait 0.5");
    await click("PositionSelect/UTG/ClickTarget");
    await run("wait 0.5");
    await click("StackSelect/Fix_10BB/ClickTarget");
    // The deal, until the hero's turn.
    await run("wait 9");
  };

  await page.goto(server.url);
  await started(page);
  await run("wait 1");
  await click("Popup_SelectLanguage/English/ClickTarget");
  await run("wait 0.3");
  await click("Popup_SelectLanguage/ButtonOK/ClickTarget");
  await run("wait 0.5");
  assert.equal(await run("layout"), "Layout_Title");

  await t.test("1 to 4 pick a hand and F and A answer it", async () => {
    await open("StartButton2");
    assert.equal(await run("layout"), "Layout_4Answer");
    assert.equal(await shown("Answers/1/KeyPick"), "false", "no pick is framed before a key");
    const before = Number(await run("pref int HistoryCount"));
    await page.keyboard.press("2");
    await until("the second pick", async () => (await shown("Answers/2/KeyPick")) === "true");
    await page.keyboard.press("f");
    await until("a fold on the second", async () => (await shown("Answers/2/ButtonFold/ButtonSelected")) === "true");
    assert.equal(await shown("Answers/3/KeyPick"), "true");
    // A frame or two apart, as a hand presses them.
    for (const key of ["a", "1", "ArrowRight"]) {
      await page.keyboard.press(key);
      await run("frames 2");
    }
    assert.equal(await shown("Answers/4/KeyPick"), "true");
    assert.equal(await shown("Popup_AfterAnswer"), "false");
    await page.keyboard.press("f");
    await until("the verdict", async () => (await shown("Popup_AfterAnswer")) === "true");
    assert.equal(Number(await run("pref int HistoryCount")), before + 4, "four judged hands recorded");
  });

  await t.test("the judged hands outlive a reload", async () => {
    const count = await run("pref int HistoryCount");
    await page.reload();
    await started(page);
    await run("wait 1");
    assert.equal(await run("pref int HistoryCount"), count);
    assert.ok(Number(count) >= 4);
    // The reload went on with the run; it is left for the title.
    assert.equal(await run("layout"), "Layout_4Answer");
    await click("UI/Right/Button_Exit");
    await run("wait 0.5");
    await click("Popup_LeaveRun/ButtonLeave/ClickTarget");
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_Title");
    // The statistics screen reads them back.
    await click("Top/ButtonStatistics/ClickTarget");
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_Statistics");
    await page.screenshot({ path: path.join(repo, "build/web/shots/9-statistics.png") });
    await click("BackButton/ClickTarget");
    await run("wait 1");
    assert.equal(await run("layout"), "Layout_Title");
  });

  await t.test("the wheel scrolls the trophy help, Escape closes it", async () => {
    await open("StartButton1");
    assert.equal(await run("layout"), "Layout_Game");
    await click("UI/Left/Trophy/Hatena/ClickTarget");
    await until("the trophy help", async () => (await shown("Popup_TrophyHelp/ScrollBar")) === "true");
    await run("wait 1.5");
    const [x, y] = await centre("Popup_TrophyHelp/Text/DragArea");
    await page.mouse.move(x, y);
    const top = await run("position Popup_TrophyHelp/Text");
    // One notch towards the user moves the list as the desktop's does.
    await page.mouse.wheel(0, 100);
    await until("the list to move", async () => (await run("position Popup_TrophyHelp/Text")) !== top);
    assert.equal(await run("position Popup_TrophyHelp/Text"), "0 190 0");
    await page.keyboard.press("Escape");
    await until("the help to close", async () => (await shown("Popup_TrophyHelp")) === "false");
    assert.equal(await run("layout"), "Layout_Game");
  });

  assert.deepEqual(errors, []);
});
