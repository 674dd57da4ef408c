// One solver step in the browser: bench/web/nash_step.cpp built as the site
// builds the solver, run in headless chromium at 1x and at 4x CPU
// throttling (a slow phone). Prints each spot's worst and 95th-percentile
// step, by whole iteration and by the web build's frame slice
// (PUSHFOLD_SLICE_MS, 6 as the frames give; 0 leaves the slices out).
//   node bench/web/nash-step.mjs        (after cmake --build --preset web)
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { phoneContext, repo, serve } from "../../web/test/support.mjs";

const out = mkdtempSync(path.join(tmpdir(), "pushfold-nash-step-"));
process.on("exit", () => rmSync(out, { recursive: true, force: true }));
const budget = process.env.PUSHFOLD_SLICE_MS || "6";
const web = path.join(repo, "build/web");
execFileSync("cmake", ["--build", "--preset", "web", "--target", "pushfold_gametheory", "pushfold_core", "pushfold_platform"], { cwd: repo, stdio: "inherit" });
execFileSync("em++", [
  "-std=c++20", "-Os", "-fwasm-exceptions", ...(budget === "0" ? [] : [`-DPUSHFOLD_STEP_FOR=${budget}`]),
  `-I${web}/layers/pushfold_gametheory`, path.join(repo, "bench/web/nash_step.cpp"),
  `${web}/libpushfold_gametheory.a`, `${web}/libpushfold_core.a`, `${web}/libpushfold_platform.a`,
  "-sALLOW_MEMORY_GROWTH=1", "-sENVIRONMENT=web", "-o", path.join(out, "step.js"),
], { cwd: repo, stdio: "inherit" });
writeFileSync(path.join(out, "index.html"), '<!doctype html><script src="step.js"></script>\n');

const server = await serve(out, ["--plain"]);
for (const rate of [1, 4]) {
  const context = await phoneContext();
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  const lines = [];
  const ended = new Promise((resolve) => {
    page.on("console", (message) => {
      const text = message.text();
      if (!text.startsWith("{")) return;
      const line = JSON.parse(text);
      if (line.end) return resolve();
      lines.push(line);
      console.log(`${rate}x  ${line.spot.padEnd(26)} ${line.how.padEnd(9)} worst ${String(line.worst_ms).padStart(7)} ms  p95 ${String(line.p95_ms).padStart(6)} ms  ${String(line.steps).padStart(4)} steps  ${line.total_ms} ms in all`);
    });
  });
  page.on("pageerror", (e) => console.error("page: " + e.message));
  if (process.env.PUSHFOLD_DEBUG) page.on("response", (r) => console.error("page: " + r.status() + " " + r.url()));
  page.on("console", (m) => { if (!m.text().startsWith("{")) console.error("page: " + m.text()); });
  await page.goto(new URL("index.html", server.url).href);
  await ended;
  await context.close();
}
server.stop();
