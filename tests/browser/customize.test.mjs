// The customise screen in the browser: a player with gems to spend opens it
// from the menu's SKINS button, buys a random skin, sees the balance fall by
// the price and the new skin owned and selected, and a reload keeps both.
// Screenshots of the screen before and after the purchase go to
// build/screens/.
import { TALL_PHONE, check, controlOnPage, screenshot, state, storedPrefs, tapControl, test, waitForGame, waitFrames }
  from "./harness.mjs";

const kGems = 1000;  // one unlock at the tuned price, not two

test("a player buys a random skin for gems and still owns it after a reload", async ({ page, context, url }) => {
  // A save with gems in it before the game's first frame; a reload finds
  // the game's own save and keeps it.
  await context.addInitScript((gems) => {
    if (localStorage.getItem("fruitarc.prefs") === null)
      localStorage.setItem("fruitarc.prefs", JSON.stringify({ format: "fruitarc-prefs", version: 1, values: { kCurCoins: gems } }));
  }, kGems);
  await page.goto(url);
  await waitForGame(page);
  const cdp = await context.newCDPSession(page);
  let s = await state(page);
  check(s.gems === kGems && s.skinsOwned === 1 && s.skinSelected === 0,
    `the prepared save did not start with ${kGems} gems and the first skin: ${JSON.stringify(s)}`);

  await tapControl(page, cdp, "customize");
  await page.waitForFunction(() => window.fruitarc.customizeOpen === 1);
  await controlOnPage(page, "unlock", 20);  // the panel springs up and settles
  await screenshot(page, "customize");
  const price = (await state(page)).skinPrice;
  check(price > 0 && price <= kGems, `the unlock costs ${price}`);

  await tapControl(page, cdp, "unlock");
  await page.waitForFunction(() => window.fruitarc.skinsOwned === 2, null, { timeout: 5000 });
  s = await state(page);
  check(s.gems === kGems - price, `the unlock took ${kGems - s.gems} gems, not its price ${price}`);
  // The sweep ends on the new skin and selects it.
  await page.waitForFunction(() => window.fruitarc.skinSelected !== 0, null, { timeout: 10000 });
  await page.waitForTimeout(400);  // the winner's pulse fades
  await screenshot(page, "customize-bought");
  s = await state(page);
  check(s.customizeOpen === 1 && s.gameStarted === 0, `the purchase left the screen: ${JSON.stringify(s)}`);
  const skin = s.skinSelected;
  await waitFrames(page, 2);
  const stored = await storedPrefs(page);
  check(stored[`skin_0_${skin}`] === 1 && stored.currentSkin_0 === skin && stored.kCurCoins === kGems - price,
    `the save holds ${JSON.stringify(stored)}`);

  // Closing the screen brings the menu back.
  await tapControl(page, cdp, "close");
  await page.waitForFunction(() => window.fruitarc.customizeOpen === 0);
  await controlOnPage(page, "customize");

  await page.reload();
  await waitForGame(page);
  s = await state(page);
  check(s.gems === kGems - price && s.skinsOwned === 2 && s.skinSelected === skin,
    `after the reload ${s.gems} gems, ${s.skinsOwned} skins, skin ${s.skinSelected} selected; ` +
    `expected ${kGems - price}, 2 and ${skin}`);
}, { device: TALL_PHONE });
