// The debug menu's replay download: a level played in the page comes back
// as a replay file that the headless sim plays to the same summary.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { BUILD_DIR, check, openGame, state, test } from "./harness.mjs";

// The native sim scripts/web builds beside the page (build/release).
const SIM = resolve(BUILD_DIR, "../../release/fruitarc-sim");

// Debug keys, as CSS pixels of the 360x640 phone page: the menu's canvas
// is 1080x1920 reference units, a third of a CSS pixel each, and its keys
// stand in a row 30 units above the bottom left corner.
const DEBUG_KEY = { x: 38, y: 614 };
const REPLAY_KEY = { x: 100, y: 614 };  // the eleventh key: last row, middle
const CLOSE_KEY = { x: 38, y: 504 };    // the first: top row, left

async function tap(cdp, at) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

test("the debug menu downloads the last level's replay, which the sim plays to the same summary", async ({ page, context, url }) => {
  await openGame(page, `${url}?debug=1&seed=7`);
  const cdp = await context.newCDPSession(page);
  // Before any level has ended there is nothing to give.
  await tap(cdp, DEBUG_KEY);
  await tap(cdp, REPLAY_KEY);
  await page.waitForFunction(() => window.fruitarc.replayMessage !== "");
  await tap(cdp, CLOSE_KEY);

  // Level 1, held as a player would, lifting after each tile.
  const centre = { x: 180, y: 320 };
  const deadline = Date.now() + 60000;
  while ((await state(page)).levelsEnded === 0) {
    check(Date.now() < deadline, `level 1 did not end: ${JSON.stringify(await state(page))}`);
    const before = await state(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [centre] });
    await page.waitForFunction(([tiles, ended]) => window.fruitarc.tiles > tiles || window.fruitarc.levelsEnded > ended,
      [before.tiles, before.levelsEnded], { timeout: 30000, polling: 50 });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  await tap(cdp, DEBUG_KEY);
  const [download] = await Promise.all([page.waitForEvent("download"), tap(cdp, REPLAY_KEY)]);
  const dir = mkdtempSync(join(tmpdir(), "fruitarc-replay-"));
  try {
    const file = join(dir, download.suggestedFilename());
    await download.saveAs(file);
    const lines = readFileSync(file, "utf8").trim().split("\n");
    const header = JSON.parse(lines[0]);
    const end = JSON.parse(lines[lines.length - 1]);
    check(header.recordedBy === "fruitarc (browser)" && header.seed === 7 && header.debugMenu === true,
      `header ${lines[0]}`);
    check(end.summary.won === true && end.summary.ended === true, `the replay does not end with the won level: ${lines.at(-1)}`);
    check(existsSync(SIM), `no ${SIM} to play the replay headless (scripts/web builds it)`);
    const out = execFileSync(SIM, ["play", "--replay", file], { encoding: "utf8" }).trim();
    check(out === JSON.stringify(end.summary), `the sim played it to\n${out}\nthe page recorded\n${JSON.stringify(end.summary)}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
