// Sound in the browser: the game plays through one OpenAL (Web Audio)
// context, which a browser keeps suspended until the user touches the page
// (and a phone suspends again for a call); a touch must resume it.
import { check, openGame, test } from "./harness.mjs";

const audioState = (page) =>
  page.evaluate(() => {
    const contexts = Object.values(window.AL ? window.AL.contexts : {});
    return { count: contexts.length, state: contexts.length ? contexts[0].audioCtx.state : "none" };
  });

const suspend = (page) => page.evaluate(() => Object.values(window.AL.contexts)[0].audioCtx.suspend());
const untilRunning = (page) =>
  page.waitForFunction(() => Object.values(window.AL.contexts)[0].audioCtx.state === "running", null, {
    timeout: 5000,
  });

test("a touch resumes the suspended audio context, the first and any later", async ({ page, url }) => {
  await openGame(page, url);
  const before = await audioState(page);
  check(before.count === 1, `expected one audio context, found ${before.count}`);
  // Headless chromium may start it running; suspend it as a phone would.
  await suspend(page);
  check((await audioState(page)).state === "suspended", "the context did not suspend");
  await page.touchscreen.tap(180, 320);
  await untilRunning(page);
  // Suspended again (a phone call): the next touch brings it back.
  await suspend(page);
  await page.touchscreen.tap(180, 320);
  await untilRunning(page);

  // The stream keeps the context's clock going.
  const t0 = await page.evaluate(() => Object.values(window.AL.contexts)[0].audioCtx.currentTime);
  await page.waitForTimeout(300);
  const t1 = await page.evaluate(() => Object.values(window.AL.contexts)[0].audioCtx.currentTime);
  check(t1 > t0, `the audio clock stands still at ${t0}`);
});
