// Runs every tests/browser/*.test.mjs against build/web (scripts/test-browser).
import { readdirSync } from "node:fs";
import { dirname } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { run } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
for (const file of readdirSync(here).filter((f) => f.endsWith(".test.mjs")).sort()) {
  await import(pathToFileURL(`${here}/${file}`).href);
}
process.exit(await run());
