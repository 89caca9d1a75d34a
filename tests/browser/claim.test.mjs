// The end of level 1 in the browser: the blend screen fills its bars and
// offers CLAIM, a tap on it pays the win's gems into the counter, level 2
// starts, and a reload still shows that balance.
import { check, holdUntil, openGame, state, test, touch, waitForGame } from "./harness.mjs";

// Where the end screen's tappable button is on the page, in CSS pixels: the
// page publishes its centre in the engine's screen pixels (from the bottom
// left of the game's area inside the canvas).
function buttonOnPage(page) {
  return page.evaluate(() => {
    const f = window.fruitarc;
    const box = document.querySelector("#canvas").getBoundingClientRect();
    const sx = f.canvas.width / box.width;
    const sy = f.canvas.height / box.height;
    return {
      x: box.left + (f.buttonX + f.canvas.area.x) / sx,
      y: box.top + (f.canvas.height - f.buttonY - f.canvas.area.y) / sy,
    };
  });
}

test("a player wins level 1, claims its gems, sees them counted in and a reload keeps them", async ({ page, context, url }) => {
  await openGame(page, url);
  const cdp = await context.newCDPSession(page);
  await holdUntil(page, cdp, () => window.fruitarc.levelsEnded >= 1);
  let s = await state(page);
  check(s.levelsWon === 1 && s.levelN === 1, `level 1 was not won and stored: ${JSON.stringify(s)}`);

  // Nothing reloads on its own: the blend screen ends on CLAIM.
  await page.waitForFunction(() => window.fruitarc.button === "claim", null, { timeout: 30000 });
  s = await state(page);
  check(s.buttonLabel === "CLAIM" && s.sceneLoads === 1, `no CLAIM on the end screen: ${JSON.stringify(s)}`);
  const before = s.gems;  // the gems caught in flight are already stored
  check(s.gemCounter === String(before), `the counter shows ${s.gemCounter}, the balance is ${before}`);

  const at = await buttonOnPage(page);
  await touch(cdp, "touchStart", at);
  await touch(cdp, "touchEnd", at);
  await page.waitForFunction((b) => window.fruitarc.gems > b, before, { timeout: 10000 });
  const balance = (await state(page)).gems;
  check(balance - before === 20, `the claim paid ${balance - before} gems, not the win's 20`);
  // The counter counts up as the gems land, then level 2 starts.
  await page.waitForFunction((b) => Number(window.fruitarc.gemCounter) > b, before, { timeout: 10000 });
  await page.waitForFunction(() => window.fruitarc.sceneLoads === 2 && window.fruitarc.levelLabel === "LEVEL 2",
    null, { timeout: 15000 });
  s = await state(page);
  check(s.gems === balance && s.gemCounter === String(balance), `level 2 shows ${s.gemCounter} of ${s.gems} gems`);

  await page.reload();
  await waitForGame(page);
  s = await state(page);
  check(s.levelN === 1 && s.levelLabel === "LEVEL 2", `level 2 was forgotten: ${JSON.stringify(s)}`);
  check(s.gems === balance && s.gemCounter === String(balance), `after the reload ${s.gemCounter} of ${s.gems} gems, not ${balance}`);
});
