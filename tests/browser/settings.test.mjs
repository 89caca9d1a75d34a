// The menu's settings strip in the browser: the gear unfolds it, vibration
// and sound switch off, the save keeps both, and after a reload the strip
// opens with them still off and haptics silenced from the start. Also the
// missions button's "COMING SOON" pop-up. Screenshots of the menu, the open
// strip (switches on, then off) and the pop-up go to build/screens/.
import { TALL_PHONE, check, controlOnPage, openGame, screenshot, state, storedPrefs, tapControl, test, waitForGame, waitFrames }
  from "./harness.mjs";

async function openStrip(page, cdp) {
  await tapControl(page, cdp, "gear");
  await page.waitForFunction(() => window.fruitarc.settingsOpen === 1);
  // Both switches are up once they can be tapped.
  await controlOnPage(page, "vibro");
  await controlOnPage(page, "sound");
}

test("vibration and sound switched off in the settings strip stay off after a reload", async ({ page, context, url }) => {
  await openGame(page, url);
  const cdp = await context.newCDPSession(page);
  await controlOnPage(page, "gear");
  await screenshot(page, "menu");
  let s = await state(page);
  check(s.vibroOn === -1 && s.hapticsOn === 1, `a new player's strip is not folded with haptics on: ${JSON.stringify(s)}`);

  await openStrip(page, cdp);
  s = await state(page);
  check(s.vibroOn === 1 && s.soundOn === 1, `a new player's switches are not on: vibration ${s.vibroOn}, sound ${s.soundOn}`);
  await screenshot(page, "settings-open");
  await tapControl(page, cdp, "vibro");
  await page.waitForFunction(() => window.fruitarc.vibroOn === 0);
  await tapControl(page, cdp, "sound");
  await page.waitForFunction(() => window.fruitarc.soundOn === 0);
  await waitFrames(page, 2);
  await screenshot(page, "settings-off");
  s = await state(page);
  check(s.hapticsOn === 0, "vibration is off but haptics still run");
  // Taps on the strip never reach the full-screen play control under it.
  check(s.gameStarted === 0, "a tap on the settings strip started play");
  let stored = await storedPrefs(page);
  check(stored.kVibroMuted === 1 && stored.kSoundMuted === 1, `the save holds ${JSON.stringify(stored)}`);

  await page.reload();
  await waitForGame(page);
  await waitFrames(page, 2);
  check((await state(page)).hapticsOn === 0, "haptics came back on after the reload, before the strip was opened");
  await openStrip(page, cdp);
  s = await state(page);
  check(s.vibroOn === 0 && s.soundOn === 0, `after the reload vibration shows ${s.vibroOn}, sound ${s.soundOn}`);

  // And back on: the switch works both ways and the save follows.
  await tapControl(page, cdp, "vibro");
  await page.waitForFunction(() => window.fruitarc.vibroOn === 1 && window.fruitarc.hapticsOn === 1);
  await waitFrames(page, 2);
  stored = await storedPrefs(page);
  check(stored.kVibroMuted === 0 && stored.kSoundMuted === 1, `the save holds ${JSON.stringify(stored)}`);
}, { device: TALL_PHONE });

test("the missions button shows COMING SOON beside it for a few seconds", async ({ page, context, url }) => {
  await openGame(page, url);
  const cdp = await context.newCDPSession(page);
  await tapControl(page, cdp, "missions");
  await page.waitForFunction(() => window.fruitarc.comingSoon === 1);
  await page.waitForTimeout(500);  // the pop-up grows in
  await screenshot(page, "coming-soon");
  check((await state(page)).gameStarted === 0, "the missions tap started play");
  await page.waitForFunction(() => window.fruitarc.comingSoon === 0, null, { timeout: 10000 });
}, { device: TALL_PHONE });
