// Saves in the browser: damaged values are kept whole, and of two tabs on
// one save only the newer one writes.
import { check, openGame, state, test, waitForGame, waitFrames } from "./harness.mjs";

const good = '{"format":"fruitarc-prefs","version":1,"values":{"levelN":4}}';

for (const [where, damaged] of [["after a good save", good + "\u0000tail"],
                                ["inside", '{"format":"fruitarc-prefs"\u0000,"version":1,"values":{}}']]) {
  test(`a damaged save with a NUL ${where} is set aside whole`, async ({ page, url }) => {
    await openGame(page, url);
    await page.evaluate((text) => localStorage.setItem("fruitarc.prefs", text), damaged);
    await page.reload();
    await waitForGame(page);
    const s = await state(page);
    check(s.prefsRecovered === 1 && /NUL/.test(s.prefsMessage), `no recovery reported: ${s.prefsMessage}`);
    const aside = await page.evaluate(() => localStorage.getItem("fruitarc.prefs.damaged-1"));
    check(aside === damaged, `kept ${JSON.stringify(aside)}`);
    check(await page.evaluate(() => window.fruitarc.prefs.get("levelN", -1)) === -1, "a damaged value was used");
  });
}

test("a second tab takes the save over and the first stops saving", async ({ page, context, url }) => {
  const stored = (p) => p.evaluate(() => JSON.parse(localStorage.getItem("fruitarc.prefs")).values.browserTest);
  await openGame(page, url);
  await page.evaluate(() => window.fruitarc.prefs.set("browserTest", 1));
  await waitFrames(page, 2);
  check((await state(page)).saving === 1, "the only tab does not save");

  const second = await context.newPage();
  await openGame(second, url);
  check(await second.evaluate(() => window.fruitarc.prefs.get("browserTest", -1)) === 1, "the second tab lost the progress");
  await page.waitForFunction(() => window.fruitarc.saving === 0);
  const first = await state(page);
  check(/another tab is playing/i.test(first.saveWarning), `warning: ${first.saveWarning}`);

  await page.evaluate(() => window.fruitarc.prefs.set("browserTest", 5));
  await waitFrames(page, 3);
  check((await stored(page)) === 1, "the first tab still wrote");
  await second.evaluate(() => window.fruitarc.prefs.set("browserTest", 7));
  await waitFrames(second, 2);
  check((await stored(second)) === 7, "the second tab did not save");
  await page.close();  // its exit flush must not write either
  check((await stored(second)) === 7, "the first tab wrote as it closed");
  check((await state(second)).saving === 1, "the second tab stopped saving");
  await second.close();
});
