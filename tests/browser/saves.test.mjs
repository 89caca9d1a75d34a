// Saves in the browser: damaged values are kept whole.
import { check, openGame, state, test, waitForGame } from "./harness.mjs";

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
