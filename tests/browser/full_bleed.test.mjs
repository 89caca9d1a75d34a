// The game fills pages of every shape: no black bars on tall phones or a
// tablet, and the device's safe-area insets reach the game.
import { mkdirSync } from "node:fs";

import { check, openGame, state, test, waitFrames } from "./harness.mjs";

// FRUITARC_SHOTS=dir keeps each page's screenshot for a look.
const shots = process.env.FRUITARC_SHOTS;

// Pure-black pixels along each edge of a PNG (a 2-pixel band), decoded by
// the page itself.
function blackAtEdges(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const share = (x, y, w, h) => {
      const d = g.getImageData(x, y, w, h).data;
      let black = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] < 4 && d[i + 1] < 4 && d[i + 2] < 4) ++black;
      return black / (d.length / 4);
    };
    const w = c.width, h = c.height;
    return { top: share(0, 0, w, 2), bottom: share(0, h - 2, w, 2), left: share(0, 0, 2, h), right: share(w - 2, 0, 2, h) };
  }, png.toString("base64"));
}

const pages = [
  { name: "390x844", device: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "412x915", device: { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true } },
  { name: "768x1024", device: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
];

for (const { name, device } of pages) {
  test(`a ${name} page is all game, edge to edge`, async ({ page, url }) => {
    await openGame(page, url);
    await waitFrames(page, 30);
    const s = await state(page);
    const a = s.canvas.area;
    check(a.x === 0 && a.y === 0 && a.width === s.canvas.width && a.height === s.canvas.height,
      `the game's area ${JSON.stringify(a)} is not the whole canvas ${s.canvas.width}x${s.canvas.height}`);
    const png = await page.screenshot();
    if (shots) {
      mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: `${shots}/${name}.png` });
    }
    const edges = await blackAtEdges(page, png);
    for (const [edge, share] of Object.entries(edges))
      check(share < 0.05, `the ${edge} edge is ${Math.round(share * 100)} % black: bars? ${JSON.stringify(edges)}`);
  }, { device });
}

test("the page's safe-area insets reach the game in drawing-buffer pixels", async ({ page, url }) => {
  await openGame(page, url);
  // No headless browser has a notch: stand one in for env(safe-area-inset-*).
  await page.addStyleTag({ content: "#safe-area { padding: 47px 0 34px 0 !important; }" });
  await page.waitForFunction(() => window.fruitarc.canvas.safe && window.fruitarc.canvas.safe.top > 0);
  const s = await state(page);
  const r = s.canvas.pixelRatio;
  const want = { top: Math.round(47 * r), right: 0, bottom: Math.round(34 * r), left: 0 };
  check(JSON.stringify(s.canvas.safe) === JSON.stringify(want), `insets ${JSON.stringify(s.canvas.safe)}, expected ${JSON.stringify(want)}`);
}, { device: pages[0].device });
