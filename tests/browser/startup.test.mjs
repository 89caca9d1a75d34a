// How soon the page draws its first frame on a phone, reported and not
// asserted (a loaded machine would make a timed check flaky). The page
// stamps the time of its first frame and of the runtime being ready; the
// game stamps its own milestones in between (window.fruitarc.startup).
import { check, openGame, test } from "./harness.mjs";

const LOADS = 11;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const round = (ms) => Math.round(ms);

test("the first frame's time after navigation is reported", async ({ context, url }) => {
  const first = [];
  const mainToFrame = [];
  const runtime = [];
  const milestones = {};
  for (let i = 0; i < LOADS; ++i) {
    // A fresh tab each time: navigating away from a running game would time
    // its teardown too.
    const page = await context.newPage();
    await openGame(page, url);
    const t = await page.evaluate(() => ({
      first: window.fruitarc.firstFrameMs, runtime: window.fruitarc.runtimeMs, startup: window.fruitarc.startup }));
    await page.close();
    check(t.first > 0 && t.runtime > 0 && t.first >= t.runtime, `start-up stamps ${JSON.stringify(t)}`);
    first.push(t.first);
    mainToFrame.push(t.first - t.runtime);
    runtime.push(t.runtime);
    for (const [name, ms] of Object.entries(t.startup || {})) (milestones[name] ||= []).push(ms);
  }
  // The first load also compiles the module cold; the rest may reuse the
  // browser's compiled code, as a returning player's would.
  console.log(`      first frame after navigation: median ${round(median(first))} ms, min ${round(Math.min(...first))} ms, ` +
    `first load ${round(first[0])} ms; main() to first frame: median ${round(median(mainToFrame))} ms, ` +
    `min ${round(Math.min(...mainToFrame))} ms (${LOADS} loads)`);
  // The milestones in order, medians since navigation: where the time goes.
  const steps = [["main", median(runtime)],
    ...Object.entries(milestones).map(([name, ms]) => [name, median(ms)]), ["first frame", median(first)]];
  console.log(`      medians: ${steps.map(([name, ms]) => `${name} ${round(ms)}`).join(", ")} ms`);
});
