// The web build in headless chromium: the page comes up with WebGL 2 and
// draws, touch and mouse reach the game's components, and preferences live
// in browser storage across reloads.
import { statSync } from "node:fs";

import { BUILD_DIR, DESKTOP, check, openGame, pixelFacts, state, test, waitForGame, waitFrames } from "./harness.mjs";

const near = (a, b, tolerance = 2) => Math.abs(a - b) <= tolerance;

// Where a page point (CSS pixels from the top left) lands in the game's
// area: device pixels from the area's bottom left corner.
function toGame(s, cssX, cssY, cssHeight) {
  const { pixelRatio, area } = s.canvas;
  return { x: cssX * pixelRatio - area.x, y: (cssHeight - cssY) * pixelRatio - area.y };
}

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
  check(s.canvas.width === page_.width && s.canvas.height === page_.height, `engine canvas ${JSON.stringify(s.canvas)}`);
  check(page_.cssWidth === 360 && page_.cssHeight === 640, "the canvas does not fill the viewport");
  // A 9:16 page: the game's area is the whole canvas.
  const a = s.canvas.area;
  check(a.x === 0 && a.y === 0 && a.width === 720 && a.height === 1280, `game area ${JSON.stringify(a)}`);

  const facts = await pixelFacts(page, await page.locator("#canvas").screenshot());
  check(facts.maxShare < 0.9, `the frame is nearly one flat colour: ${JSON.stringify(facts)}`);
  check(facts.blackShare < 0.5, `the frame is mostly black: ${JSON.stringify(facts)}`);
  check(facts.distinct >= 8, `the frame has only ${facts.distinct} colours`);
  // The sky is a gradient: its top and bottom rows differ.
  const skew = facts.top.reduce((sum, v, k) => sum + Math.abs(v - facts.bottom[k]), 0);
  check(skew > 30, `top ${facts.top} and bottom ${facts.bottom} rows are alike`);
});

test("a tap and a held drag reach the game in device pixels from the bottom left", async ({ page, context, url }) => {
  await openGame(page, url);
  await page.touchscreen.tap(100, 200);
  await page.waitForFunction(() => window.fruitarc.taps === 1 && window.fruitarc.releases === 1);
  let s = await state(page);
  let want = toGame(s, 100, 200, 640);
  check(near(s.tapX, want.x) && near(s.tapY, want.y), `tap seen at ${s.tapX},${s.tapY}, expected ${want.x},${want.y}`);

  // A finger that stays down is held across frames and its moves are followed.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 90, y: 500 }] });
  await page.waitForFunction(() => window.fruitarc.taps === 2 && window.fruitarc.held);
  await waitFrames(page, 3);
  check((await state(page)).held, "the finger was let go while still down");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: 150, y: 300 }] });
  want = toGame(s, 150, 300, 640);
  await page.waitForFunction((x) => Math.abs(window.fruitarc.pointer.x - x) <= 2, want.x);
  s = await state(page);
  check(near(s.pointer.y, want.y), `drag seen at ${s.pointer.x},${s.pointer.y}, expected ${want.x},${want.y}`);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForFunction(() => !window.fruitarc.held && window.fruitarc.releases === 2);
  check(await page.evaluate(() => window.scrollX === 0 && window.scrollY === 0), "the drag scrolled the page");
});

test("the left mouse button is the finger on a desktop, on the whole page", async ({ page, url }) => {
  await openGame(page, url);
  let s = await state(page);
  // 480x800 is wider than 9:16, and still the game's area is all of it.
  const a = s.canvas.area;
  check(a.width === 480 && a.height === 800 && a.x === 0 && a.y === 0, `game area ${JSON.stringify(a)}`);
  await page.mouse.move(40, 700);
  await waitFrames(page, 2);
  check((await state(page)).taps === 0, "a mouse move without a button counted as a press");
  await page.mouse.down();
  await page.waitForFunction(() => window.fruitarc.taps === 1 && window.fruitarc.held);
  s = await state(page);
  const want = toGame(s, 40, 700, 800);
  check(near(s.tapX, want.x) && near(s.tapY, want.y), `press seen at ${s.tapX},${s.tapY}, expected ${want.x},${want.y}`);
  await page.mouse.move(60, 650);
  await page.waitForFunction((y) => Math.abs(window.fruitarc.pointer.y - y) <= 2, toGame(s, 60, 650, 800).y);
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

test("the download comes compressed and stays within its budgets", async ({ page, url }) => {
  const encodings = {};
  page.on("response", (r) => {
    const name = r.url().replace(/.*\//, "");
    if (/^fruitarc\.(wasm|js|data)$/.test(name)) encodings[name] = r.headers()["content-encoding"] || "identity";
  });
  await openGame(page, url);
  // What the page fetched: as sent, and once decoded.
  const fetched = await page.evaluate(() =>
    performance.getEntriesByType("resource").filter((r) => /fruitarc\.(wasm|js|data)$/.test(r.name))
      .map((r) => ({ name: r.name.replace(/.*\//, ""), sent: r.encodedBodySize, bytes: r.decodedBodySize })));
  const onDisk = ["fruitarc.wasm", "fruitarc.js", "fruitarc.data"]
    .map((name) => { try { return statSync(`${BUILD_DIR}/${name}`).size; } catch { return 0; } })
    .reduce((a, b) => a + b, 0);
  const total = fetched.reduce((sum, f) => sum + f.bytes, 0);
  const sent = fetched.reduce((sum, f) => sum + f.sent, 0);
  check(fetched.length >= 2, `the page fetched ${JSON.stringify(fetched)}`);
  check(total === onDisk, `fetched ${total} bytes, the build holds ${onDisk}`);
  check(total <= 2.5 * 1024 * 1024, `${total} bytes: ${JSON.stringify(fetched)}`);
  // scripts/web leaves brotli and gzip copies; the server sends one.
  for (const f of fetched) check(["br", "gzip"].includes(encodings[f.name]), `${f.name} was sent as ${encodings[f.name]}`);
  // What a phone downloads before the first frame: about 397 KB sent today.
  check(sent <= 400 * 1024, `${sent} bytes sent: ${JSON.stringify(fetched)}`);
  console.log(`      download: ${total} bytes, ${sent} sent (${Object.values(encodings).join(", ")})`);
});

test("the game runs 60 frames a second on 60, 61 and 120 Hz displays", async ({ context, page, url }) => {
  // A display on a virtual clock: the test decides when the browser's
  // animation frames come and what time it is.
  await context.addInitScript(() => {
    let now = 0;
    let queue = [];
    performance.now = () => now;
    window.requestAnimationFrame = (cb) => queue.push(cb);
    window.displayTicks = (count, hz) => {
      for (let i = 0; i < count; ++i) {
        now += 1000 / hz;
        const due = queue;
        queue = [];
        due.forEach((cb) => cb(now));
      }
      return window.fruitarc.frames;
    };
  });
  await page.goto(url);
  // (Polled on a timer: animation frames belong to the test now.)
  await page.waitForFunction(() => window.displayTicks(1, 60) >= 3 || window.fruitarc.error, null, { polling: 50 });
  const run = (count, hz) => page.evaluate(([n, f]) => {
    const before = window.fruitarc.frames;
    return window.displayTicks(n, f) - before;
  }, [count, hz]);
  const at60 = await run(120, 60);
  check(at60 === 120, `60 Hz: ${at60} frames in 2 s`);
  await run(60, 120);  // the pacing notices the faster display
  const at120 = await run(240, 120);
  check(Math.abs(at120 - 120) <= 2, `120 Hz: ${at120} frames in 2 s`);
  await run(60, 61);
  const at61 = await run(122, 61);
  check(at61 === 122, `61 Hz: ${at61} frames in 2 s (a frame per tick)`);
}, { device: DESKTOP });
