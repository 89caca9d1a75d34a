// The loading screen: the logo and a bar that fills while the page downloads
// and starts, gone once the game draws its first frame; and the served
// folder holds the page's own files only, no build leftovers.
import { readdirSync } from "node:fs";

import { BUILD_DIR, check, openGame, test } from "./harness.mjs";

test("the loading screen fills its bar and gives way to the first frame", async ({ page, context, url }) => {
  // Held at the start in a tab of its own: the game's script never arrives.
  const held = await context.newPage();
  await held.route("**/fruitarc.js", (route) => route.fulfill({ body: "", contentType: "text/javascript" }));
  await held.goto(url);
  const loading = held.locator("#loading");
  check(await loading.isVisible(), "the loading screen shows while the page loads");
  check((await loading.textContent()).includes("FRUITARC"), "the loading screen shows the title");
  await held.evaluate(() => window.Module.setStatus("Downloading data... (50/100)"));
  const filled = Number(await loading.getAttribute("aria-valuenow"));
  check(filled > 10 && filled < 90, `half the download fills part of the bar, not ${filled} %`);
  await held.close();

  await openGame(page, url);
  check(!(await page.locator("#loading").isVisible()), "the first frame hides the loading screen");
});

test("the served folder holds only the page's files", async () => {
  // The page, its runtime, the offline worker and the app manifest (each with
  // its compressed copies), and the app's icons.
  const page = /^(index\.html|fruitarc\.(js|wasm|data)|sw\.js|manifest\.webmanifest)(\.br|\.gz)?$/;
  const stray = readdirSync(BUILD_DIR).filter((name) => name !== "icons" && !page.test(name));
  const strayIcons = readdirSync(`${BUILD_DIR}/icons`).filter((name) => !/^[a-z0-9-]+\.png$/.test(name));
  check(stray.length === 0 && strayIcons.length === 0,
        `build leftovers served: ${[...stray, ...strayIcons.map((n) => `icons/${n}`)].join(", ")}`);
});
