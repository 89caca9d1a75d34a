// Runs every tests/browser/*.test.mjs against build/web/dist (scripts/test-browser);
// with arguments, only the files whose names contain one of them.
import { readdirSync } from "node:fs";
import { dirname } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { run } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const only = process.argv.slice(2);
const wanted = (f) => f.endsWith(".test.mjs") && (!only.length || only.some((word) => f.includes(word)));
for (const file of readdirSync(here).filter(wanted).sort()) {
  await import(pathToFileURL(`${here}/${file}`).href);
}
process.exit(await run());
