// How soon the page draws its first frame on a phone, reported and not
// asserted (a loaded machine would make a timed check flaky). The page
// stamps the time of its first frame and of the runtime being ready.
import { check, openGame, test } from "./harness.mjs";

const LOADS = 7;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const round = (ms) => Math.round(ms);

test("the first frame's time after navigation is reported", async ({ context, url }) => {
  const first = [];
  const mainToFrame = [];
  for (let i = 0; i < LOADS; ++i) {
    // A fresh tab each time: navigating away from a running game would time
    // its teardown too.
    const page = await context.newPage();
    await openGame(page, url);
    const t = await page.evaluate(() => ({ first: window.fruitarc.firstFrameMs, runtime: window.fruitarc.runtimeMs }));
    await page.close();
    check(t.first > 0 && t.runtime > 0 && t.first >= t.runtime, `start-up stamps ${JSON.stringify(t)}`);
    first.push(t.first);
    mainToFrame.push(t.first - t.runtime);
  }
  // The first load also compiles the module cold; the rest may reuse the
  // browser's compiled code, as a returning player's would.
  console.log(`      first frame after navigation: median ${round(median(first))} ms, min ${round(Math.min(...first))} ms, ` +
    `first load ${round(first[0])} ms; main() to first frame: median ${round(median(mainToFrame))} ms, ` +
    `min ${round(Math.min(...mainToFrame))} ms (${LOADS} loads)`);
});
