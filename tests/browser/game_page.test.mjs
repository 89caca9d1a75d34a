// The web build in headless chromium: the page comes up with WebGL 2 and
// draws, touch and mouse reach the game's components, and preferences live
// in browser storage across reloads.
import { DESKTOP, check, openGame, pixelFacts, state, test, waitForGame, waitFrames } from "./harness.mjs";

const near = (a, b, tolerance = 2) => Math.abs(a - b) <= tolerance;

test("the page runs on WebGL 2 at the device pixel ratio and draws a frame", async ({ page, url }) => {
  await openGame(page, url);
  const page_ = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {
      // getContext returns the canvas's existing context only if it is of
      // the asked kind: the game's context is WebGL 2.
      webgl2: c.getContext("webgl2") !== null,
      width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
      ratio: window.devicePixelRatio,
    };
  });
  const s = await state(page);
  check(page_.webgl2 && s.webgl === 2, `no WebGL 2 context on the canvas: ${JSON.stringify(page_)}`);
  check(page_.ratio === 2, `device pixel ratio ${page_.ratio}`);
  check(page_.width === page_.cssWidth * 2 && page_.height === page_.cssHeight * 2,
    `canvas ${page_.width}x${page_.height} is not its CSS size ${page_.cssWidth}x${page_.cssHeight} times 2`);
  check(s.canvas.width === page_.width && s.canvas.height === page_.height, `engine screen ${JSON.stringify(s.canvas)}`);
  check(page_.cssWidth === 360 && page_.cssHeight === 640, "the canvas does not fill the viewport");

  const facts = await pixelFacts(page, await page.locator("#canvas").screenshot());
  check(facts.maxShare < 0.9, `the frame is nearly one flat colour: ${JSON.stringify(facts)}`);
  check(facts.blackShare < 0.5, `the frame is mostly black: ${JSON.stringify(facts)}`);
  check(facts.distinct >= 8, `the frame has only ${facts.distinct} colours`);
});

test("a tap and a held drag reach the game in drawing-buffer pixels from the bottom left", async ({ page, context, url }) => {
  await openGame(page, url);
  await page.touchscreen.tap(100, 200);
  await page.waitForFunction(() => window.fruitarc.taps === 1 && window.fruitarc.releases === 1);
  let s = await state(page);
  check(near(s.tapX, 200) && near(s.tapY, (640 - 200) * 2), `tap seen at ${s.tapX},${s.tapY}, expected 200,880`);

  // A finger that stays down is held across frames and its moves are followed.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 90, y: 500 }] });
  await page.waitForFunction(() => window.fruitarc.taps === 2 && window.fruitarc.held);
  await waitFrames(page, 3);
  check((await state(page)).held, "the finger was let go while still down");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: 150, y: 300 }] });
  await page.waitForFunction(() => Math.abs(window.fruitarc.pointer.x - 300) <= 2);
  s = await state(page);
  check(near(s.pointer.y, (640 - 300) * 2), `drag seen at ${s.pointer.x},${s.pointer.y}, expected 300,680`);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForFunction(() => !window.fruitarc.held && window.fruitarc.releases === 2);
  check(await page.evaluate(() => window.scrollX === 0 && window.scrollY === 0), "the drag scrolled the page");
});

test("the left mouse button is the finger on a desktop", async ({ page, url }) => {
  await openGame(page, url);
  await page.mouse.move(40, 700);
  await waitFrames(page, 2);
  check((await state(page)).taps === 0, "a mouse move without a button counted as a press");
  await page.mouse.down();
  await page.waitForFunction(() => window.fruitarc.taps === 1 && window.fruitarc.held);
  let s = await state(page);
  check(near(s.tapX, 40) && near(s.tapY, 100), `press seen at ${s.tapX},${s.tapY}, expected 40,100`);
  await page.mouse.move(60, 650);
  await page.waitForFunction(() => Math.abs(window.fruitarc.pointer.y - 150) <= 2);
  await page.mouse.up();
  await page.waitForFunction(() => !window.fruitarc.held && window.fruitarc.releases === 1);
}, { device: DESKTOP });

test("a stored preference survives a reload", async ({ page, url }) => {
  await openGame(page, url);
  check(await page.evaluate(() => window.fruitarc.prefs.get("browserTest", -1)) === -1, "a fresh context already has the key");
  await page.evaluate(() => window.fruitarc.prefs.set("browserTest", 42));
  await waitFrames(page, 2);
  await page.reload();
  await waitForGame(page);
  check(await page.evaluate(() => window.fruitarc.prefs.get("browserTest", -1)) === 42, "the preference was lost");
  check((await state(page)).prefsRecovered === 0, "stored preferences were reported damaged");
});

test("damaged stored preferences are set aside and the game starts from defaults", async ({ page, url }) => {
  await openGame(page, url);
  const damaged = '{"format":"fruitarc-prefs","version":1,"values":{"levelN":';
  await page.evaluate((text) => localStorage.setItem("fruitarc.prefs", text), damaged);
  await page.reload();
  await waitForGame(page);
  const s = await state(page);
  check(s.prefsRecovered === 1 && /damaged/.test(s.prefsMessage), `no recovery reported: ${JSON.stringify(s)}`);
  check(await page.evaluate(() => localStorage.getItem("fruitarc.prefs.damaged-1")) === damaged, "the damaged text was not kept");
  check(await page.evaluate(() => window.fruitarc.prefs.get("levelN", -1)) === -1, "a damaged value was used");
  // The game goes on storing.
  await page.evaluate(() => window.fruitarc.prefs.set("levelN", 3));
  await waitFrames(page, 2);
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("fruitarc.prefs")));
  check(stored.values.levelN === 3, `stored ${JSON.stringify(stored)}`);
});
