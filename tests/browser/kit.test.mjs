// The frame around play in the browser: the splash before the game, the
// stand-in ads kit's rewarded card (earned only after its countdown), its
// analytics in the page's storage, and the pause while the page is hidden.
import { check, openGame, pixelFacts, state, test, waitFrames } from "./harness.mjs";

// A game-area point (pixels from the bottom left) as a page point.
function toPage(s, x, y) {
  const c = s.canvas;
  return { x: (c.area.x + x) / c.pixelRatio, y: (c.height - c.area.y - y) / c.pixelRatio };
}

async function tapGame(page, x, y) {
  const at = toPage(await state(page), x, y);
  await page.touchscreen.tap(at.x, at.y);
}

test("the page opens at the splash, then the game scene", async ({ page, url }) => {
  await page.goto(url);
  // The splash lasts about 3 s of real time: on a busy machine its first
  // frames come slowly, so wait longer than the default and for fewer frames.
  await page.waitForFunction(() => window.fruitarc.scene === 0 && window.fruitarc.frames >= 3, null,
                             { timeout: 30000 });
  const splash = await pixelFacts(page, await page.locator("#canvas").screenshot());
  check(splash.distinct >= 8, `the splash is nearly flat: ${JSON.stringify(splash)}`);
  await page.waitForFunction(() => window.fruitarc.scene === 1, null, { timeout: 30000 });
  check((await state(page)).sceneLoads === 1, "the splash counted as a level");
});

test("a ?ads=house rewarded card grants its gems only after its countdown", async ({ page, url }) => {
  await openGame(page, `${url}?ads=house`);
  const gems = (await state(page)).gems;

  // Skipped during the countdown: closed, not earned.
  await page.evaluate(() => window.fruitarc.showRewarded(40));
  await page.waitForFunction(() => window.fruitarc.adCard === "rewarded" && window.fruitarc.adSecondsLeft > 0);
  let s = await state(page);
  await tapGame(page, s.adSkipX, s.adSkipY);
  await page.waitForFunction(() => window.fruitarc.rewardedClosed === 1);
  s = await state(page);
  check(s.adCard === "" && s.rewardedEarned === 0 && s.gems === gems, `a skipped card paid: ${JSON.stringify(s)}`);

  // The close button is not there before the countdown ends, then it pays.
  await page.evaluate(() => window.fruitarc.showRewarded(40));
  await page.waitForFunction(() => window.fruitarc.adCard === "rewarded");
  s = await state(page);
  await tapGame(page, s.adCloseX, s.adCloseY);
  await waitFrames(page, 5);
  s = await state(page);
  check(s.adCard === "rewarded" && s.rewardedClosed === 1, `the card closed before its countdown: ${JSON.stringify(s)}`);
  await page.waitForFunction(() => window.fruitarc.adSecondsLeft === 0, null, { timeout: 20000 });
  await tapGame(page, s.adCloseX, s.adCloseY);
  await page.waitForFunction(() => window.fruitarc.rewardedClosed === 2);
  s = await state(page);
  check(s.rewardedEarned === 1 && s.gems === gems + 40, `the watched card did not pay: ${JSON.stringify(s)}`);
  check(s.gameStarted === 0, "a tap on the card started play under it");
});

test("?ads=preview shows the restart's interstitial on one restart in three, closable after 2 s", async ({ page, url }) => {
  await openGame(page, `${url}?ads=preview`);
  const restart = async () => {
    await page.evaluate(() => window.fruitarc.showInterstitial());
    await waitFrames(page, 2);
    return (await state(page)).adCard;
  };
  check((await restart()) === "" && (await restart()) === "", "an interstitial before the third restart");
  check((await restart()) === "interstitial", "no interstitial on the third restart");
  let s = await state(page);
  await tapGame(page, s.adCloseX, s.adCloseY);
  await waitFrames(page, 3);
  check((await state(page)).adCard === "interstitial", "closed before its close button showed");
  await page.waitForFunction(() => window.fruitarc.adSecondsLeft === 0, null, { timeout: 10000 });
  await tapGame(page, s.adCloseX, s.adCloseY);
  await page.waitForFunction(() => window.fruitarc.adCard === "");
  // Three more restarts at once: within 60 s of the last card, none shows.
  for (let i = 0; i < 3; ++i) check((await restart()) === "", "a second interstitial within 60 s");
});

test("?ads=off earns a rewarded advertisement at once, with no card", async ({ page, url }) => {
  await openGame(page, `${url}?ads=off`);
  await page.evaluate(() => window.fruitarc.showRewarded(5));
  await page.waitForFunction(() => window.fruitarc.rewardedClosed === 1);
  const s = await state(page);
  check(s.rewardedEarned === 1 && s.adCard === "", `off: ${JSON.stringify(s)}`);
});

test("the level start is kept as an analytics line in the page's storage", async ({ page, url }) => {
  await openGame(page, url);
  const lines = await page.evaluate(() => (localStorage.getItem("fruitarc.analytics") || "").split("\n").filter(Boolean));
  check(lines.length >= 1, "no analytics line stored");
  const last = JSON.parse(lines[lines.length - 1]);
  check(last.event === "level_started" && last.level === 0 && last.score === 0 && last.time > 1.5e9,
    `unexpected line ${lines[lines.length - 1]}`);
});

test("a hidden page runs no frames and the game does not leap when it comes back", async ({ page, url }) => {
  await openGame(page, url);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const away = await state(page);
  check(away.paused === 1 && away.pauses === 1, `not paused: ${JSON.stringify(away)}`);
  await page.waitForTimeout(1000);
  const still = await state(page);
  check(still.frames === away.frames && still.time === away.time, `frames ran while hidden: ${away.frames} -> ${still.frames}`);
  // Each frame's step of the game time, from here on.
  await page.evaluate(() => {
    const s = window.fruitarc;
    let t = s.time;
    window.steps = [];
    Object.defineProperty(s, "time", { configurable: true, enumerable: true, get: () => t,
      set: (v) => { window.steps.push(v - t); t = v; } });
  });
  await setHidden(false);
  await page.waitForFunction(() => window.steps.length >= 2);
  const steps = await page.evaluate(() => window.steps);
  check((await state(page)).paused === 0, "still paused");
  check(steps[0] < 0.03, `the first frame back stepped ${steps[0]} s`);
});
