// The frames of each screen change a player meets, measured in headless
// chromium on the phone viewport: the longest frame's main-thread time from
// the tap until the new screen has settled, at full speed and with the CPU
// four times slower (CDP Emulation.setCPUThrottlingRate). Each run starts a
// fresh browser, so each change is met for the first time, as a player does.
//   node bench/web/changes.mjs [RUNS] [RATE...]   (defaults: 3 runs, rates 1 and 4)
import { driver, phoneContext, serve, started, touchWhenShown } from "../../web/test/support.mjs";

const runs = Number(process.argv[2] || 3);
const rates = process.argv.slice(3).map(Number);
if (rates.length === 0) rates.push(1, 4);
// A frame at 60 Hz; four times slower, the bound for a slow phone.
const limit = (rate) => (rate === 1 ? 1000 / 60 : 50);
const log = (text) => process.stderr.write("changes: " + text + "\n");
const server = await serve();

// One run: every change in the order a player meets them. Each step taps,
// then lets the change play out; the frames from the tap on are its figure.
async function run(rate) {
  const context = await phoneContext();
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  const drive = driver(page);
  await page.goto(server.url);
  await started(page, 60000);
  await drive("wait 1");
  await touchWhenShown(page, "Popup_SelectLanguage/English/ClickTarget");
  await drive("wait 0.5");
  await touchWhenShown(page, "Popup_SelectLanguage/ButtonOK/ClickTarget");
  await drive("wait 1");
  const figures = new Map();
  const change = async (name, act, settle = 1.5) => {
    await page.evaluate(() => (window.pushfold.stats.frameTimes = []));
    await act();
    await drive("wait " + settle);
    const times = await page.evaluate(() => window.pushfold.stats.frameTimes.splice(0));
    await page.evaluate(() => (window.pushfold.stats.frameTimes = null));
    figures.set(name, times.length ? Math.max(...times) : NaN);
  };
  const tap = (path) => () => touchWhenShown(page, path, 20);
  const key = (name) => () => page.keyboard.press(name);
  const layoutIs = async (key) => {
    for (let i = 0; i < 100 && (await drive("layout")) !== key; i++) await page.waitForTimeout(100);
  };

  await change("title -> seat", tap("Top/StartButton1/ClickTarget"), 1);
  await change("seat -> stack", tap("PositionSelect/UTG/ClickTarget"), 1);
  await change("stack -> table", tap("StackSelect/Fix_10BB/ClickTarget"), 2);
  await layoutIs("Layout_Game");
  await drive("wait 8");
  await change("table -> results", tap("UI/Right/Button_Result"));
  await change("results -> table", tap("BackToTable/ClickTarget"));
  await drive("wait 2");
  await change("table -> title", async () => {
    await touchWhenShown(page, "UI/Right/Button_Exit", 20);
    await drive("wait 0.5");
    const shown = await drive("shown Popup_LeaveRun/ButtonLeave/ClickTarget").catch(() => "false");
    if (shown === "true") await touchWhenShown(page, "Popup_LeaveRun/ButtonLeave/ClickTarget");
  });
  await layoutIs("Layout_Title");
  await change("title -> calculator", tap("Top/StartButton3/ClickTarget"));
  await change("calculator -> title", async () => {
    await key("Escape")();
    await drive("wait 0.5");
    if ((await drive("layout")) !== "Layout_Title") await key("Escape")();
  });
  await layoutIs("Layout_Title");
  await change("title -> settings", tap("Top/Title_ButtonSetting"));
  await change("settings -> title", tap("Result_ButtonBack/ClickTarget"));
  await layoutIs("Layout_Title");
  await change("title -> statistics", tap("Top/ButtonStatistics/ClickTarget"));
  await change("statistics -> title", tap("BackButton/ClickTarget"));
  await layoutIs("Layout_Title");
  await change("title -> trophies", tap("Top/Title_ButtonTrophies"), 1);
  await change("trophies -> title", key("Escape"), 1);
  await change("title -> four-hand seat", tap("Top/StartButton2/ClickTarget"), 1);
  await change("seat -> stack (four hands)", tap("PositionSelect/Unfixed/ClickTarget"), 1);
  await change("stack -> four hands", tap("StackSelect/Fix_10BB/ClickTarget"), 2);
  await context.close();
  return figures;
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
for (const rate of rates) {
  const all = [];
  for (let i = 0; i < runs; i++) {
    all.push(await run(rate));
    log(`rate ${rate}, run ${i + 1} done`);
  }
  console.log(`CPU ${rate}x slower: longest frame per change, ms (median / worst of ${runs}; target <= ${limit(rate).toFixed(1)})`);
  let over = 0;
  for (const name of all[0].keys()) {
    const xs = all.map((f) => f.get(name));
    const worst = Math.max(...xs);
    if (median(xs) > limit(rate)) over++;
    console.log(`  ${name.padEnd(30)} ${median(xs).toFixed(1).padStart(7)} ${worst.toFixed(1).padStart(7)}${median(xs) > limit(rate) ? "  over" : ""}`);
  }
  console.log(`  changes over the bound (median): ${over} of ${all[0].size}`);
}
server.stop();
