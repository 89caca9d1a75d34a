// The game itself in the browser: level 1 waits for a touch, a held finger
// shoots fruits that land, a level played to the end leads to level 2, and
// the level and the gems the game stored survive a reload. ?demo=1 still
// shows the renderer's demo scene.
import { check, openGame, pixelFacts, state, test, waitForGame } from "./harness.mjs";

// The middle of the phone's page, where a player's thumb goes.
const CENTRE = { x: 180, y: 320 };

async function touch(cdp, type, at = CENTRE) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [at] });
}

// Plays as a player who holds the screen: presses, keeps the finger down
// until the tile is done (the game then wants a new press) or the level
// ends, lifts, and presses again, until `done` (run in the page) holds.
async function holdUntil(page, cdp, done, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await page.evaluate(done))) {
    check(Date.now() < deadline, `play did not get there in ${timeoutMs} ms: ${JSON.stringify(await state(page))}`);
    const before = await state(page);
    await touch(cdp, "touchStart");
    await page.waitForFunction(([tiles, ended]) => window.fruitarc.tiles > tiles || window.fruitarc.levelsEnded > ended,
      [before.tiles, before.levelsEnded], { timeout: 30000, polling: 50 });
    await touch(cdp, "touchEnd");
  }
}

test("level 1 waits on its start screen with the course turning slowly", async ({ page, url }) => {
  await openGame(page, url);
  let s = await state(page);
  check(s.demo === 0 && s.sceneLoads === 1, `not the game scene: ${JSON.stringify(s)}`);
  check(s.levelLabel === "LEVEL 1" && s.levelN === 0, `a new player is not on level 1: ${JSON.stringify(s)}`);
  // Nothing plays until the player touches.
  await page.waitForFunction(() => window.fruitarc.frames >= 60);
  s = await state(page);
  check(s.gameStarted === 0 && s.shots === 0, `play started on its own: ${JSON.stringify(s)}`);
  const canvas = page.locator("#canvas");
  const first = await canvas.screenshot();
  const facts = await pixelFacts(page, first);
  check(facts.maxShare < 0.9 && facts.distinct >= 8, `the start screen is nearly flat: ${JSON.stringify(facts)}`);
  // The menu camera turns: a second later the picture has changed.
  await page.waitForTimeout(1000);
  check(!first.equals(await canvas.screenshot()), "the start screen stands still");
});

test("a touch starts play and a held finger shoots fruits that land", async ({ page, context, url }) => {
  await openGame(page, url);
  const cdp = await context.newCDPSession(page);
  await touch(cdp, "touchStart");
  await page.waitForFunction(() => window.fruitarc.gameStarted === 1);
  // The touch that started the level already counts as holding.
  await page.waitForFunction(() => window.fruitarc.shots >= 5 && window.fruitarc.landed >= 1, null, { timeout: 20000 });
  await touch(cdp, "touchEnd");
  const s = await state(page);
  check(s.lost === 0, `level 1 has no hazards, yet ${s.lost} fruits were lost`);
});

test("a player finishes level 1, goes on to level 2, and a reload keeps the level and the gems", async ({ page, context, url }) => {
  await openGame(page, url);
  const cdp = await context.newCDPSession(page);
  await holdUntil(page, cdp, () => window.fruitarc.levelsEnded >= 1);
  let s = await state(page);
  check(s.levelsWon === 1, `level 1 was not won: ${JSON.stringify(s)}`);
  check(s.levelN === 1, `the level preference did not advance: ${JSON.stringify(s)}`);
  // The result stays a moment, then the game scene is loaded with level 2.
  await page.waitForFunction(() => window.fruitarc.sceneLoads === 2 && window.fruitarc.levelLabel === "LEVEL 2",
    null, { timeout: 10000 });
  s = await state(page);
  check(s.gems > 0 && s.gems >= s.gemsCollected, `gems collected in flight were not credited: ${JSON.stringify(s)}`);
  const gems = s.gems;

  await page.reload();
  await waitForGame(page);
  s = await state(page);
  check(s.levelN === 1 && s.levelLabel === "LEVEL 2", `level 2 was forgotten: ${JSON.stringify(s)}`);
  check(s.gems === gems, `the gem balance went from ${gems} to ${s.gems} over the reload`);
});

test("?demo=1 shows the renderer's demo scene instead of the game", async ({ page, url }) => {
  await openGame(page, `${url}?demo=1`);
  const s = await state(page);
  check(s.demo === 1 && s.sceneLoads === 0 && s.levelLabel === "", `not the demo: ${JSON.stringify(s)}`);
  const facts = await pixelFacts(page, await page.locator("#canvas").screenshot());
  check(facts.maxShare < 0.9 && facts.distinct >= 8, `the demo frame is nearly flat: ${JSON.stringify(facts)}`);
});
