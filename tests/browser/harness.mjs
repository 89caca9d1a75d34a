// A small runner for the browser tests: serves build/web/dist (the page
// scripts/web gathers) on a free port of
// 127.0.0.1, starts Debian's chromium through playwright-core, and runs each
// test in a fresh browser context (own storage), sequentially.
import { chromium } from "playwright-core";
import { fileURLToPath } from "node:url";
import { mkdirSync } from "node:fs";
import { dirname, resolve } from "node:path";

import { startServer } from "../../web/serve.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const BUILD_DIR = resolve(repo, "build/web/dist");
const SCREENS_DIR = resolve(repo, "build/screens");
const tests = [];

// A phone: touch, mobile viewport and a device pixel ratio of 2, so the
// canvas must be sized and touches scaled by the ratio.
export const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// A taller phone, the shape of many recent ones, for screenshots.
export const TALL_PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 480, height: 800 }, deviceScaleFactor: 1 };

export function test(name, fn, { device = PHONE } = {}) {
  tests.push({ name, fn, device });
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Loads the game and waits until it has run a few frames of the game scene
// (the splash comes first) or of the demo. Page errors, console errors and
// failed requests are collected on `page.problems`.
export async function openGame(page, url) {
  await page.goto(url);
  await waitForGame(page);
}

export async function waitForGame(page) {
  await page.waitForFunction(() => {
    const s = window.fruitarc;
    return s && ((s.frames >= 3 && (s.demo || s.scene === 1)) || s.error);
  }, null, { timeout: 30000 });
  const error = await page.evaluate(() => window.fruitarc.error);
  check(!error, `the page reports an error: ${error}`);
}

// Waits until the engine has run `count` more frames (a preference written
// from the page is stored at the end of the next frame).
export async function waitFrames(page, count) {
  const start = await page.evaluate(() => window.fruitarc.frames);
  await page.waitForFunction((n) => window.fruitarc.frames >= n, start + count);
}

// The middle of the phone's page, where a player's thumb goes.
export const CENTRE = { x: 180, y: 320 };

export async function touch(cdp, type, at = CENTRE) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [at] });
}

// Plays as a player who holds the screen: presses, keeps the finger down
// until the tile is done (the game then wants a new press) or the level
// ends, lifts, and presses again, until `done` (run in the page) holds.
export async function holdUntil(page, cdp, done, timeoutMs = 60000) {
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

// Where a control the page publishes (`${name}X`, `${name}Y`: its centre in
// the engine's screen pixels from the bottom left of the game's area) is on
// the page, in CSS pixels, once it can be tapped and has held still for a
// few frames (panels spring and slide in).
export async function controlOnPage(page, name, frames = 6) {
  await page.waitForFunction(([n, still]) => {
    const f = window.fruitarc;
    const at = `${f[n + "X"]},${f[n + "Y"]}`;
    const seen = window.controlSeen;
    if (!(f[n + "X"] >= 0)) return (window.controlSeen = undefined), false;
    if (!seen || seen.name !== n || seen.at !== at) window.controlSeen = { name: n, at, since: f.frames };
    return f.frames - window.controlSeen.since >= still;
  }, [name, frames], { timeout: 15000, polling: 50 });
  return page.evaluate((n) => {
    const f = window.fruitarc;
    const box = document.querySelector("#canvas").getBoundingClientRect();
    const sx = f.canvas.width / box.width;
    const sy = f.canvas.height / box.height;
    return {
      x: box.left + (f[n + "X"] + f.canvas.area.x) / sx,
      y: box.top + (f.canvas.height - f[n + "Y"] - f.canvas.area.y) / sy,
    };
  }, name);
}

// A player's tap on a published control: down and up at its centre.
export async function tapControl(page, cdp, name) {
  const at = await controlOnPage(page, name);
  await touch(cdp, "touchStart", at);
  await touch(cdp, "touchEnd", at);
}

// The preferences the page has stored (its save's values).
export function storedPrefs(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem("fruitarc.prefs") || "{}").values || {});
}

// Saves a screenshot of the page to build/screens/NAME.png for a person to
// look at (the folder is not committed).
export async function screenshot(page, name) {
  mkdirSync(SCREENS_DIR, { recursive: true });
  await page.screenshot({ path: resolve(SCREENS_DIR, `${name}.png`) });
}

export function state(page) {
  return page.evaluate(() => {
    const { fail, prefs, log, ...plain } = window.fruitarc;
    return JSON.parse(JSON.stringify(plain));
  });
}

// Pixel facts of a PNG screenshot, decoded by the page itself: the share of
// the most common colour, the number of distinct colours (4 bits a channel),
// and the mean colour of a row near the top and one near the bottom.
export function pixelFacts(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    let black = 0;
    for (let i = 0; i < d.length; i += 4) {
      const key = ((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
      if (d[i] < 8 && d[i + 1] < 8 && d[i + 2] < 8) ++black;
    }
    const pixels = d.length / 4;
    const row = (y) => {
      const sum = [0, 0, 0];
      for (let x = 0; x < c.width; ++x) for (let k = 0; k < 3; ++k) sum[k] += d[(y * c.width + x) * 4 + k];
      return sum.map((s) => Math.round(s / c.width));
    };
    return {
      width: c.width,
      height: c.height,
      distinct: counts.size,
      maxShare: Math.max(...counts.values()) / pixels,
      blackShare: black / pixels,
      top: row(2),
      bottom: row(c.height - 3),
    };
  }, png.toString("base64"));
}

export async function run() {
  const { url, close } = await startServer(BUILD_DIR, 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: [
      "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-dev-shm-usage", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    ],
  });
  let passed = 0;
  let failed = 0;
  for (const t of tests) {
    const started = Date.now();
    const context = await browser.newContext(t.device);
    const page = await context.newPage();
    page.setDefaultTimeout(15000);
    page.problems = [];
    page.on("pageerror", (e) => page.problems.push(`page error: ${e.message}`));
    page.on("console", (m) => m.type() === "error" && page.problems.push(`console error: ${m.text()} (${m.location().url})`));
    page.on("requestfailed", (r) => page.problems.push(`request failed: ${r.url()}`));
    try {
      await t.fn({ page, context, url });
      check(page.problems.length === 0, page.problems.join("\n"));
      ++passed;
      console.log(`ok    ${t.name} (${Date.now() - started} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${t.name} (${Date.now() - started} ms)\n      ${String(e.stack || e).replace(/\n/g, "\n      ")}`);
    } finally {
      await context.close();
    }
  }
  await browser.close();
  await close();
  console.log(`browser: ${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}
