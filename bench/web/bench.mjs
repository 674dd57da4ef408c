// The web figures, measured in headless chromium on a phone viewport
// (844 x 390 at scale 3, touch) against the built site served here with
// gzip. Prints each figure beside its target.
//   node bench/web/bench.mjs [RUNS]      (build first: cmake --build --preset web)
import { driver, phoneContext, serve, started, touchWhenShown } from "../../web/test/support.mjs";

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const print = (name, value, unit, target) =>
  console.log(`${name.padEnd(44)} ${String(value).padStart(9)} ${unit.padEnd(4)} (target ${target})`);

const log = (text) => process.stderr.write("bench: " + text + "\n");
const server = await serve();
// A host that compresses nothing, as most plain static hosts.
const plainServer = await serve(undefined, ["--plain"]);

// What a first visit transfers from `url`, by file.
async function firstVisit(url) {
  const context = await phoneContext();
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  const seen = [];
  const urls = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    bytes += e.encodedDataLength;
    seen.push([urls.get(e.requestId), e.encodedDataLength]);
  });
  await page.goto(url);
  await started(page);
  // The worker's install asks again, answered 304 from the HTTP cache's
  // copies; those few bytes are counted too.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  await context.close();
  return { bytes, files: seen };
}
const plainVisit = await firstVisit(plainServer.url);
plainServer.stop();
log("plain first visit: " + plainVisit.bytes + " bytes");

// --- first frame, empty cache, and what the first visit transfers ---
const cold = [];
let transferred = 0;
let files = [];
for (let i = 0; i < runs; i++) {
  const context = await phoneContext();
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  const seen = [];
  const urls = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    bytes += e.encodedDataLength;
    seen.push([urls.get(e.requestId), e.encodedDataLength]);
  });
  await page.goto(server.url);
  await started(page);
  // The first frame drawn with every image it shows: the title, seen.
  await page.waitForFunction(() => window.pushfold.stats.firstFullFrameMs !== null);
  cold.push(await page.evaluate(() => window.pushfold.stats.firstFullFrameMs));
  if (i === 0) {
    // The worker's install fetches the files again, answered 304 from
    // the HTTP cache's copies; those few bytes are left out here.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(1000);
    transferred = bytes;
    files = seen;
  }
  await context.close();
  log("cold start " + (i + 1) + ": " + cold[i] + " ms");
}

// --- first frame from the service worker, a steady frame, idle, memory ---
const context = await phoneContext();
const page = context.pages()[0] || (await context.newPage());
await page.goto(server.url);
await started(page);
await page.evaluate(() => navigator.serviceWorker.ready);
for (let i = 0; i < 100 && !(await page.evaluate(() => !!navigator.serviceWorker.controller)); i++) {
  await page.waitForTimeout(100);
}
log("service worker in control");
const run = driver(page);
// The first start's language question, answered once.
await run("wait 1");
await touchWhenShown(page, "Popup_SelectLanguage/English/ClickTarget");
await run("wait 0.3");
await touchWhenShown(page, "Popup_SelectLanguage/ButtonOK/ClickTarget");
await run("wait 1");

const warm = [];
for (let i = 0; i < runs; i++) {
  await page.reload();
  await started(page);
  await page.waitForFunction(() => window.pushfold.stats.firstFullFrameMs !== null);
  warm.push(await page.evaluate(() => window.pushfold.stats.firstFullFrameMs));
}
log("warm starts: " + warm.join(", "));
await run("wait 1");

// Idle on the still title: no frame drawn for 5 s.
await page.waitForTimeout(1000);
const drawsBefore = await page.evaluate(() => window.pushfold.stats.draws);
await page.waitForTimeout(5000);
const idleDraws = (await page.evaluate(() => window.pushfold.stats.draws)) - drawsBefore;

log("idle: " + idleDraws + " frames drawn");
// The game screen: frame times over 3 s of real frames while it deals.
await touchWhenShown(page, "Top/StartButton1/ClickTarget");
await run("wait 1");
await touchWhenShown(page, "PositionSelect/UTG/ClickTarget");
await run("wait 1");
await touchWhenShown(page, "StackSelect/Fix_10BB/ClickTarget");
await run("wait 1");
for (let i = 0; i < 100 && (await run("layout")) !== "Layout_Game"; i++) await page.waitForTimeout(100);
log("layout: " + (await run("layout")));
await page.evaluate(() => window.pushfold.stats.frameTimes = []);
await run("wait 3");
const times = await page.evaluate(() => window.pushfold.stats.frameTimes.splice(0));
const memory = await page.evaluate(() => window.pushfold.stats.wasmBytes());
const pageMemory = await page.evaluate(() => window.pushfold.stats.memory());
const decoded = await page.evaluate(() => window.pushfold.stats.imagesDecoded);
await context.close();
server.stop();

print("title shown, empty cache (median of " + runs + ")", Math.round(median(cold)), "ms", "<= 250 ms");
print("title shown from the service worker (median)", Math.round(median(warm)), "ms", "<= 150 ms");
print("first visit transfer, compressed", (transferred / 1e6).toFixed(3), "MB", "<= 0.7 MB");
print("first visit transfer, plain host", (plainVisit.bytes / 1e6).toFixed(3), "MB", "<= 1.0 MB");
for (const [url, size] of files.filter((f) => !f[0].startsWith("blob:")).sort((a, b) => b[1] - a[1]).slice(0, 8)) {
  console.log(`    ${String(size).padStart(8)}  ${url.replace(server.url, "") || "index.html"}`);
}
console.log("    (besides: the worker's install takes icon-512.png and icon-maskable-512.png whole and revalidates the rest)");
print("steady game frame, main thread (median)", median(times).toFixed(2), "ms", "<= 2 ms");
print("steady game frame, main thread (95th pct.)", [...times].sort((a, b) => a - b)[Math.floor(times.length * 0.95)].toFixed(2), "ms", "<= 2 ms");
print("frames drawn in 5 s on the still title", idleDraws, "", "0");
print("wasm memory", (memory / 1048576).toFixed(1), "MiB", "<= 32 MiB");
print("page memory on the table (wasm, heap, images, canvas)", (pageMemory.total / 1048576).toFixed(1), "MiB", "<= 48 MiB");
console.log("    " + Object.entries(pageMemory).map(([k, v]) => k + " " + (v / 1048576).toFixed(1)).join(", ") + " MiB; " + decoded + " images decoded");
