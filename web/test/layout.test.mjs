// Every listed screen on an 844 x 390 phone at scale 3, in both languages:
// each shown tap target at least 9 mm on its smaller side (7 mm for a cell of
// a 13 x 13 chart), each drawn text at least 11 CSS px, the canvas over the
// whole viewport with no black column at either side. A screenshot of each
// goes to build/web/shots/phone-<language>-<screen>.png.
//
// To add a screen, add a row to SCREENS: its name and `reach`, which starts
// from the title (freshly loaded, language chosen) and leaves the screen
// shown; a popup is reached through the screen it opens over.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { openApp, repo, started, touchWhenShown, until } from "./support.mjs";

const shots = path.join(repo, "build/web/shots");
mkdirSync(shots, { recursive: true });

const MM_PER_CSS_PX = 0.166; // this phone: 844 CSS px across 140 mm
const MIN_TARGET_MM = 9;
const MIN_CELL_MM = 7; // a cell of a 13 x 13 chart
const MIN_TEXT_PX = 11;

// Ready for the hero's answer at the single-hand table.
async function toTable(page, run, first) {
  await touchWhenShown(page, first);
  await run("wait 0.6");
  await touchWhenShown(page, "PositionSelect/UTG/ClickTarget");
  await run("wait 0.6");
  await touchWhenShown(page, "StackSelect/Fix_10BB/ClickTarget");
  const shown = () => run("shown UI/Right/Bet/FoldClickTarget").catch(() => "false");
  await until("the hero's turn", async () => (await shown()) === "true", 30);
}

async function toFourHands(page, run) {
  await touchWhenShown(page, "Top/StartButton2/ClickTarget");
  await run("wait 0.6");
  await touchWhenShown(page, "PositionSelect/Unfixed/ClickTarget");
  await run("wait 0.6");
  await touchWhenShown(page, "StackSelect/Fix_10BB/ClickTarget");
  await run("wait 9");
}

async function toSettings(page, run) {
  await touchWhenShown(page, "Top/Title_ButtonSetting");
  await run("wait 1");
}

async function toStatistics(page, run) {
  await touchWhenShown(page, "Top/ButtonStatistics/ClickTarget");
  await run("wait 1");
}


export const SCREENS = [
  { name: "title", reach: async () => {} },
  {
    name: "trophies",
    reach: async (page, run) => {
      await touchWhenShown(page, "Top/Title_ButtonTrophies");
      await run("wait 0.5");
    },
  },
  { name: "game", reach: async (page, run) => toTable(page, run, "Top/StartButton1/ClickTarget") },
  {
    name: "trophy-help",
    reach: async (page, run) => {
      await toTable(page, run, "Top/StartButton1/ClickTarget");
      await touchWhenShown(page, "UI/Left/Trophy/Hatena/ClickTarget");
      await run("wait 0.5");
    },
  },
  { name: "four-hands", reach: async (page, run) => toFourHands(page, run) },
  { name: "settings", reach: async (page, run) => toSettings(page, run) },
  {
    name: "settings-help",
    reach: async (page, run) => {
      await toSettings(page, run);
      await touchWhenShown(page, "JudgeBy/Help/ClickTarget");
      await run("wait 0.5");
    },
  },
  { name: "statistics", reach: async (page, run) => toStatistics(page, run) },
  {
    name: "statistics-zoom",
    reach: async (page, run) => {
      await toStatistics(page, run);
      await touchWhenShown(page, "Chart/Regions/11/ClickTarget");
      await run("wait 0.3");
      await touchWhenShown(page, "Zoom/Grid/Parent/TT/ClickTarget");
      await run("wait 0.3");
    },
  },
  {
    name: "statistics-reset",
    reach: async (page, run) => {
      await toStatistics(page, run);
      await touchWhenShown(page, "ResetButton/ClickTarget");
      await run("wait 0.5");
    },
  },
  {
    name: "results",
    reach: async (page, run) => {
      await toTable(page, run, "Top/StartButton1/ClickTarget");
      for (const answer of ["FoldClickTarget", "AllInClickTarget", "FoldClickTarget"]) {
        const shown = () => run("shown UI/Right/Bet/" + answer).catch(() => "false");
        await until("the hero's turn", async () => (await shown()) === "true", 30);
        await touchWhenShown(page, "UI/Right/Bet/" + answer);
        await run("wait 3");
      }
      await touchWhenShown(page, "UI/Right/Button_Result");
      await until("the results", async () => (await run("layout")) === "Layout_Result");
      await run("wait 1");
    },
  },
];

// Every shown node with a hit box, walked inside the page: [path, smaller side in mm].
function targetsIn(page) {
  return page.evaluate(async () => {
    const run = (line) => window.pushfold.driver(line);
    const found = [];
    const walk = async (base) => {
      const names = (await run("children " + base).catch(() => "")).split(/\s+/).filter(Boolean);
      for (const name of names) {
        const node = base === "/" ? "/" + name : base + "/" + name;
        if ((await run("shown " + node).catch(() => "false")) !== "true") continue;
        const box = await run("box " + node).catch(() => null);
        if (box) {
          const [, , w, h] = box.split(" ").map(Number);
          if (w > 0 && h > 0) found.push([node, Math.min(w, h)]);
        }
        await walk(node);
      }
    };
    await walk("/Vek_LayoutController");
    return found;
  });
}

// Columns at either side of the canvas that hold nothing but black.
function blackEdges(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("game");
    const rect = canvas.getBoundingClientRect();
    const ctx = canvas.getContext("2d");
    const black = (x) => {
      const column = ctx.getImageData(x, 0, 1, canvas.height).data;
      for (let i = 0; i < column.length; i += 4) if (column[i] + column[i + 1] + column[i + 2] > 24) return false;
      return true;
    };
    const columns = [];
    for (const x of [0, 1, 2, canvas.width - 3, canvas.width - 2, canvas.width - 1]) if (black(x)) columns.push(x);
    return { rect: [rect.left, rect.top, rect.width, rect.height], view: [innerWidth, innerHeight], columns };
  });
}

async function measure(page, run) {
  await page.evaluate(() => (window.pushfold.stats.textSizes = []));
  // A still screen draws nothing: a resize draws it once more.
  await page.setViewportSize({ width: 845, height: 390 });
  await page.setViewportSize({ width: 844, height: 390 });
  await run("wait 0.3");
  const texts = await page.evaluate(() => window.pushfold.stats.textSizes.splice(0));
  const smallest = new Map();
  for (const [text, size] of texts) if (text.trim()) smallest.set(text, Math.min(size, smallest.get(text) ?? Infinity));
  const targets = (await targetsIn(page)).map(([node, px]) => [node, px * MM_PER_CSS_PX]);
  return { smallest, targets, edges: await blackEdges(page) };
}

// A fresh profile on the phone with `language` chosen at the first start:
// a run in progress is resumed after a reload, so each screen starts clean.
async function freshStart(t, language, onLanguage = async () => {}) {
  const app = await openApp(t, { locale: language === "Japanese" ? "ja-JP" : "en-US" });
  const { server, page, run } = app;
  await page.goto(server.url);
  await started(page);
  await run("wait 1");
  await touchWhenShown(page, "Popup_SelectLanguage/" + language + "/ClickTarget");
  await run("wait 0.3");
  await onLanguage(app);
  await touchWhenShown(page, "Popup_SelectLanguage/ButtonOK/ClickTarget");
  await run("wait 1");
  return app;
}

async function check(app, language, name) {
  const { page, run, errors } = app;
  const { smallest, targets, edges } = await measure(page, run);
  await page.screenshot({ path: path.join(shots, `phone-${language}-${name}.png`) });
  const cell = (node) => /\/Parent\/[2-9AKQJT]{2}[so]?\//.test(node + "/");
  const problems = [];
  for (const [node, mm] of targets) {
    if (mm < (cell(node) ? MIN_CELL_MM : MIN_TARGET_MM)) problems.push(`target ${node}: ${mm.toFixed(1)} mm`);
  }
  for (const [text, px] of smallest) if (px < MIN_TEXT_PX) problems.push(`text "${text.slice(0, 24)}": ${px.toFixed(1)} px`);
  if (edges.rect.join() !== [0, 0, ...edges.view].join()) problems.push(`canvas at ${edges.rect} in ${edges.view}`);
  if (edges.columns.length) problems.push(`black columns ${edges.columns}`);
  assert.deepEqual(problems, []);
  assert.deepEqual(errors, []);
}

for (const language of ["English", "Japanese"]) {
  test("the phone layout in " + language, { timeout: 300000 }, async (t) => {
    // The first start's language choice, once this language is picked.
    await t.test("language", async (tt) => {
      await freshStart(tt, language, (app) => check(app, language, "language"));
    });
    for (const screen of SCREENS) {
      await t.test(screen.name, async (tt) => {
        const app = await freshStart(tt, language);
        await screen.reach(app.page, app.run);
        await check(app, language, screen.name);
      });
    }
  });
}
