// A phone discards a background tab: the reload goes on with the run where
// it was, with its countdown, its results and the hand on the table (the
// same cards, so a reload cannot redeal a hand), in both drills.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { chooseLanguage, openApp, repo, started, touch, until } from "./support.mjs";

mkdirSync(path.join(repo, "build/web/shots"), { recursive: true });

test("a reload mid-run on the phone", { timeout: 240000 }, async (t) => {
  const { page, errors, run, server } = await openApp(t, { locale: "en-US" });
  const warnings = [];
  page.on("console", (m) => warnings.push(m.text()));
  await page.goto(server.url);
  await started(page);
  await run("wait 1");
  await chooseLanguage(page, run, "English");

  const reload = async () => {
    await page.reload();
    await started(page);
    await run("wait 1");
  };
  const seen = async (paths) => {
    const out = [];
    for (const p of paths) out.push(await run(p));
    return out;
  };
  const results = async () => {
    await touch(page, "UI/Right/Button_Result");
    await until("the results", async () => (await run("layout")) === "Layout_Result");
    await run("wait 1");
    return run("text Left/Count");
  };

  await t.test("the single-hand drill", async () => {
    await touch(page, "Top/StartButton1/ClickTarget");
    await run("wait 0.5");
    await touch(page, "PositionSelect/Unfixed/ClickTarget");
    await run("wait 0.5");
    await touch(page, "StackSelect/Range_5BB15BB/ClickTarget");
    await run("wait 1");
    const turn = () => until("the hero's turn", async () => (await run("shown UI/Right/Bet/FoldClickTarget")) === "true", 30);
    for (const button of ["FoldClickTarget", "AllInClickTarget", "FoldClickTarget"]) {
      await turn();
      await run("wait 0.4"); // past the first-tap wait of a button just shown
      await touch(page, "UI/Right/Bet/" + button);
      const marks = ["MaruFold", "BatsuFold", "MaruAllIn", "BatsuAllIn"].map((m) => "shown UI/Right/Bet/Judge/" + m);
      const marked = async () => (await seen(marks)).includes("true");
      await until("the verdict", marked);
      await until("the verdict to go", async () => !(await marked()), 30);
    }
    await turn();
    const table = [
      "text UI/Left/Trophy/Count",
      "sprite Player/Parent/Seat1/Hand1",
      "sprite Player/Parent/Seat1/Hand2",
      "text Player/Parent/Seat1/PlayerIconBase/Text",
      "text Player/Parent/Seat1/Chip",
      "text UI/Left/History/Text",
    ];
    const before = await seen(table);
    assert.equal(before[0], "47");

    await reload();
    assert.equal(await run("layout"), "Layout_Game", "the run goes on, not the title");
    await turn();
    assert.deepEqual(await seen(table), before, "the countdown, the same hand from the same seat, the last line");
    await page.screenshot({ path: path.join(repo, "build/web/shots/resumed-game.png") });
    assert.equal(await results(), "3", "the run's answers are in its results");

    // Left for the title, the run is over: a reload opens the title.
    await touch(page, "BackButton/ClickTarget");
    await until("the title", async () => (await run("layout")) === "Layout_Title");
    await reload();
    assert.equal(await run("layout"), "Layout_Title");
  });

  await t.test("the four-hand drill", async () => {
    await touch(page, "Top/StartButton2/ClickTarget");
    await run("wait 0.5");
    await touch(page, "PositionSelect/CO/ClickTarget");
    await run("wait 0.5");
    await touch(page, "StackSelect/Fix_10BB/ClickTarget");
    await run("wait 1");
    const asked = () => until("the four hands", async () => (await run("shown Answers")) === "true", 30);
    await asked();
    await run("wait 0.4");
    for (let q = 1; q <= 4; q++) {
      await touch(page, `Answers/${q}/Button${q % 2 ? "Fold" : "AllIn"}/ClickTarget`);
      await run("frames 2");
    }
    await until("the verdict", async () => (await run("shown Popup_AfterAnswer")) === "true");
    await run("wait 0.4");
    await touch(page, "Popup_AfterAnswer/ClickTarget");
    await until("the next spot", async () => (await run("shown Popup_AfterAnswer")) === "false");
    await asked();
    const hands = ["text UI/Left/Trophy/Count"];
    for (let q = 1; q <= 4; q++) hands.push(`sprite Answers/${q}/Hand1`, `sprite Answers/${q}/Hand2`);
    const before = await seen(hands);
    assert.equal(before[0], "46");

    await reload();
    assert.equal(await run("layout"), "Layout_4Answer");
    await asked();
    assert.deepEqual(await seen(hands), before, "the countdown and the same four hands");
    await page.screenshot({ path: path.join(repo, "build/web/shots/resumed-four-hands.png") });
    assert.equal(await results(), "4");
  });

  await t.test("a damaged saved run opens the title", async () => {
    await page.evaluate(() => localStorage.setItem("pushfold.t.RunInProgress", '{"version":1,"layout":'));
    warnings.length = 0;
    await reload();
    assert.equal(await run("layout"), "Layout_Title");
    assert.equal(warnings.filter((w) => /saved run discarded/.test(w)).length, 1, warnings.join("\n"));
    assert.equal(await page.evaluate(() => localStorage.getItem("pushfold.t.RunInProgress")), "");
  });

  assert.deepEqual(errors, []);
});
