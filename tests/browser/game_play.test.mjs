// The game itself in the browser: level 1 waits for a touch and a held
// finger shoots fruits that land (claim.test.mjs plays on to its end).
// ?demo=1 still shows the renderer's demo scene.
import { check, openGame, pixelFacts, state, test, touch } from "./harness.mjs";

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

test("?demo=1 shows the renderer's demo scene instead of the game", async ({ page, url }) => {
  await openGame(page, `${url}?demo=1`);
  const s = await state(page);
  check(s.demo === 1 && s.sceneLoads === 0 && s.levelLabel === "", `not the demo: ${JSON.stringify(s)}`);
  const facts = await pixelFacts(page, await page.locator("#canvas").screenshot());
  check(facts.maxShare < 0.9 && facts.distinct >= 8, `the demo frame is nearly flat: ${JSON.stringify(facts)}`);
});
