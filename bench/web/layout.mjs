// The phone's view of every screen: each tap target's smaller side in mm
// (a thumb needs 9) and each text's drawn size in CSS pixels (11 to read),
// on 844 x 390 at scale 3 with touch, in both languages, with a screenshot
// of each screen in build/web/shots/layout-<language>-<screen>.png.
//   node bench/web/layout.mjs      (build first: cmake --build --preset web)
import { mkdirSync } from "node:fs";
import path from "node:path";
import { driver, openPhone, repo, serve, started, touchWhenShown } from "./layout-support.mjs";

const MM_PER_CSS_PX = 0.166; // this phone: 844 CSS px across 140 mm
const shots = path.join(repo, "build/web/shots");
mkdirSync(shots, { recursive: true });
const server = await serve();

// Every shown node named ClickTarget or *SwipeTarget under the screen.
async function targets(run, base = "") {
  const found = [];
  const children = (await run("children " + base).catch(() => "")).split(/\s+/).filter(Boolean);
  for (const name of children) {
    const child = base ? base + "/" + name : name;
    if (/ClickTarget$|SwipeTarget$/.test(name)) {
      if ((await run("shown " + child).catch(() => "false")) === "true") {
        const [, , w, h] = (await run("box " + child)).split(" ").map(Number);
        if (w > 0 && h > 0) found.push([child, Math.min(w, h) * MM_PER_CSS_PX]);
      }
    } else {
      found.push(...(await targets(run, child)));
    }
  }
  return found;
}

async function measure(page, run, language, screen) {
  await page.evaluate(() => (window.pushfold.stats.textSizes = []));
  await run("wait 0.2");
  // A still screen draws nothing: a resize draws it once more.
  await page.setViewportSize({ width: 845, height: 390 });
  await page.setViewportSize({ width: 844, height: 390 });
  await run("wait 0.3");
  const texts = await page.evaluate(() => window.pushfold.stats.textSizes.splice(0));
  await page.screenshot({ path: path.join(shots, `layout-${language}-${screen}.png`) });
  const hits = await targets(run);
  const smallHits = hits.filter((t) => t[1] < 9).sort((a, b) => a[1] - b[1]);
  const seen = new Map();
  for (const [text, size] of texts) if (text.trim()) seen.set(text, Math.min(size, seen.get(text) ?? Infinity));
  const smallTexts = [...seen].filter((t) => t[1] < 11).sort((a, b) => a[1] - b[1]);
  console.log(
    `${language.padEnd(8)} ${screen.padEnd(12)} targets ${String(hits.length).padStart(3)}, under 9 mm ${String(smallHits.length).padStart(3)}` +
      (smallHits.length ? ` (smallest ${smallHits[0][1].toFixed(1)} mm: ${smallHits[0][0]})` : "") +
      `; texts ${String(seen.size).padStart(3)}, under 11 px ${String(smallTexts.length).padStart(3)}` +
      (smallTexts.length ? ` (smallest ${smallTexts[0][1].toFixed(1)} px: "${smallTexts[0][0].slice(0, 20)}")` : "")
  );
  // LAYOUT_DETAIL=1 lists every target and text under its floor.
  if (process.env.LAYOUT_DETAIL) {
    for (const [name, mm] of smallHits) console.log(`    target ${mm.toFixed(1)} mm ${name}`);
    for (const [text, px] of smallTexts) console.log(`    text ${px.toFixed(1)} px ${JSON.stringify(text.slice(0, 40))}`);
  }
}

for (const language of ["English", "Japanese"]) {
  const { context, page } = await openPhone();
  const run = driver(page);
  await page.goto(server.url);
  await started(page);
  await run("wait 1");
  await touchWhenShown(page, "Popup_SelectLanguage/" + language + "/ClickTarget");
  await run("wait 0.3");
  await touchWhenShown(page, "Popup_SelectLanguage/ButtonOK/ClickTarget");
  await run("wait 1");
  await measure(page, run, language, "title");
  const open = async (button, screen, then = async () => {}) => {
    await page.reload();
    await started(page);
    await run("wait 1");
    try {
      await touchWhenShown(page, button, 5);
    } catch (e) {
      console.log(`${language.padEnd(8)} ${screen.padEnd(12)} not reached: ${e.message}`);
      return;
    }
    await run("wait 1");
    await then();
    await measure(page, run, language, screen);
  };
  const pick = async () => {
    await touchWhenShown(page, "PositionSelect/UTG/ClickTarget");
    await run("wait 0.6");
    await touchWhenShown(page, "StackSelect/Fix_10BB/ClickTarget");
    await run("wait 9");
  };
  await open("Top/StartButton1/ClickTarget", "game", pick);
  // The chart's three faces, opened from that table (a reload would resume
  // the run there, so on the same page).
  if ((await run("layout").catch(() => "")) === "Layout_Game") {
    await touchWhenShown(page, "UI/Left/ButtonViewTable/ClickTarget");
    await run("wait 0.5");
    for (const [face, button] of [["power", "Power"], ["push", "Push"], ["call", "Call"]]) {
      await touchWhenShown(page, "Popup_Table/Switch/" + button + "/ClickTarget");
      await run("wait 0.3");
      await measure(page, run, language, "chart-" + face);
    }
    await touchWhenShown(page, "Popup_Table/Zoom/Q3/ClickTarget");
    await run("wait 0.3");
    await measure(page, run, language, "chart-zoom-22");
    await touchWhenShown(page, "Popup_Table/Switch/Power/ClickTarget");
    await run("wait 0.3");
  }
  await open("Top/StartButton2/ClickTarget", "four-hands", async () => {
    await touchWhenShown(page, "PositionSelect/Unfixed/ClickTarget");
    await run("wait 0.6");
    await touchWhenShown(page, "StackSelect/Fix_10BB/ClickTarget");
    await run("wait 9");
  });
  await open("Top/ButtonStatistics/ClickTarget", "statistics");
  await open("Top/Title_ButtonSetting/ClickTarget", "settings");
  // Last: the calculator is what the next start opens.
  await open("Top/StartButton3/ClickTarget", "calculator");
  await context.close();
}
server.stop();
