// The installable app: the manifest a browser needs to offer installing it,
// and the service worker that lets it open and play without a network after
// one visit, keeping one cache per build.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";

import { BUILD_DIR, check, openGame, state, test, waitForGame } from "./harness.mjs";

// The files the worker keeps and the version scripts/web names their cache
// by: the hash of their sha256sum listing.
const FILES = ["index.html", "fruitarc.js", "fruitarc.wasm", "fruitarc.data", "manifest.webmanifest",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png"];
function buildVersion() {
  const listing = FILES.map((f) => `${createHash("sha256").update(readFileSync(`${BUILD_DIR}/${f}`)).digest("hex")}  ${f}\n`).join("");
  return createHash("sha256").update(listing).digest("hex").slice(0, 16);
}

// Waits until the worker has stored the build and controls the page.
async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

const cacheKeys = (page) => page.evaluate(() => caches.keys());

test("the manifest names the app, its start page, a standalone display and icons of the sizes it declares", async ({ page, url }) => {
  await openGame(page, url);
  const m = await page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    const response = await fetch(href);
    const manifest = await response.json();
    const icons = [];
    for (const icon of manifest.icons) {
      const src = new URL(icon.src, href).href;
      const r = await fetch(src);
      const img = new Image();
      img.src = src;
      await img.decode();
      icons.push({ ...icon, status: r.status, contentType: r.headers.get("content-type"), width: img.naturalWidth, height: img.naturalHeight });
    }
    return { type: response.headers.get("content-type"), manifest, icons, start: new URL(manifest.start_url, href).href };
  });
  check(m.type.startsWith("application/manifest+json"), `the manifest is sent as ${m.type}`);
  check(m.manifest.name && m.manifest.short_name, `no name: ${JSON.stringify(m.manifest)}`);
  check(m.manifest.display === "standalone", `display ${m.manifest.display}`);
  check(m.start === url, `start page ${m.start}, not ${url}`);
  check(m.manifest.background_color && m.manifest.theme_color, "no background or theme colour");
  for (const icon of m.icons) {
    const [w, h] = icon.sizes.split("x").map(Number);
    check(icon.status === 200 && icon.contentType === "image/png" && icon.type === "image/png", `icon ${JSON.stringify(icon)}`);
    check(icon.width === w && icon.height === h, `${icon.src} is ${icon.width}x${icon.height}, declared ${icon.sizes}`);
  }
  const has = (size, purpose) => m.icons.some((i) => i.sizes === size && i.purpose.split(" ").includes(purpose));
  check(has("192x192", "any") && has("512x512", "any") && has("512x512", "maskable"), `icons ${JSON.stringify(m.icons)}`);
});

test("after one online visit the game opens and plays a level offline", async ({ page, context, url }) => {
  await openGame(page, url);
  await waitForWorker(page);
  check(JSON.stringify(await cacheKeys(page)) === JSON.stringify([`fruitarc-${buildVersion()}`]),
    `caches ${await cacheKeys(page)}, the build is ${buildVersion()}`);

  await context.setOffline(true);
  const fromNetwork = [];
  page.on("response", (r) => r.fromServiceWorker() || fromNetwork.push(r.url()));
  await page.reload();
  await waitForGame(page);
  check(await page.evaluate(() => navigator.onLine) === false, "the page is not offline");
  check(fromNetwork.length === 0, `fetched from the network while offline: ${fromNetwork}`);
  check((await state(page)).levelLabel === "LEVEL 1", `not level 1: ${JSON.stringify(await state(page))}`);

  // A player holding the screen, lifting and pressing again after each tile.
  const cdp = await context.newCDPSession(page);
  const touch = (type) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: 180, y: 320 }] });
  const deadline = Date.now() + 60000;
  while ((await state(page)).levelsEnded === 0) {
    check(Date.now() < deadline, `level 1 did not end offline: ${JSON.stringify(await state(page))}`);
    const before = await state(page);
    await touch("touchStart");
    await page.waitForFunction(([tiles, ended]) => window.fruitarc.tiles > tiles || window.fruitarc.levelsEnded > ended,
      [before.tiles, before.levelsEnded], { timeout: 30000, polling: 50 });
    await touch("touchEnd");
  }
  const s = await state(page);
  check(s.levelsWon === 1 && s.levelN === 1, `level 1 was not won offline: ${JSON.stringify(s)}`);
});

test("a new build's worker replaces the cache of the build before it", async ({ page, url }) => {
  await openGame(page, url);
  await waitForWorker(page);
  // What an older build left: its own cache, with a page of its own.
  await page.evaluate(async () => {
    const old = await caches.open("fruitarc-0000000000000000");
    await old.put("index.html", new Response("<p>the old build</p>", { headers: { "Content-Type": "text/html" } }));
  });
  // A worker at another address is installed as an update, as a new build's is.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.register("sw.js?update=1");
    const worker = registration.installing || registration.waiting || registration.active;
    // Activated: the old caches are gone once its activation has finished.
    await new Promise((done) => {
      if (worker.state === "activated") done();
      worker.addEventListener("statechange", () => worker.state === "activated" && done());
    });
  });
  const keys = await cacheKeys(page);
  check(JSON.stringify(keys) === JSON.stringify([`fruitarc-${buildVersion()}`]), `caches after the update: ${keys}`);
  await page.reload();
  await waitForGame(page);
});
