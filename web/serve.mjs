// A tiny static file server for the browser build, bound to 127.0.0.1 only.
// It serves .wasm as application/wasm (needed for streaming compilation) and
// tells the browser to check with it before reusing a copy (no-cache with an
// ETag), so a rebuild shows on the next load while an unchanged file is not
// sent twice: the service worker's install finds in the browser's cache what
// the page has just downloaded.
// Where scripts/web left a brotli (.br) or gzip (.gz) copy beside a file, at
// least as new as the file, it sends that to a browser that accepts it.
//   node web/serve.mjs [root=build/web/dist] [--port 8080]
// Port 0 picks a free port; the URL is printed on the first line.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".css": "text/css",
};

// Precompressed copies, best first.
const ENCODINGS = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

// The codings an Accept-Encoding header allows ("br;q=0" refuses brotli).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || "").split(",")) {
    const [token, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (token && !(q && Number(q.slice(2)) === 0)) accepted.add(token);
  }
  return accepted;
}

function fileStat(path) {
  try {
    const st = statSync(path);
    return st.isFile() ? st : null;
  } catch {
    return null;
  }
}

export function startServer(root, port = 8080, host = "127.0.0.1") {
  const base = resolve(root);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end();
      return;
    }
    const st = fileStat(file);
    if (!st) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Content-Length": st.size,
      "Cache-Control": "no-cache",
      "Vary": "Accept-Encoding",
    };
    let body = file;
    let sent = st;
    const accepted = acceptedEncodings(req.headers["accept-encoding"]);
    for (const { name, suffix } of ENCODINGS) {
      const copy = accepted.has(name) ? fileStat(file + suffix) : null;
      // A copy older than its file is left over from an earlier build.
      if (!copy || copy.mtimeMs < st.mtimeMs) continue;
      body = file + suffix;
      sent = copy;
      headers["Content-Encoding"] = name;
      headers["Content-Length"] = copy.size;
      break;
    }
    // The tag names the bytes sent: the file or copy, its size and time.
    headers["ETag"] = `"${headers["Content-Encoding"] || "identity"}-${sent.size}-${Math.floor(sent.mtimeMs)}"`;
    if (req.headers["if-none-match"] === headers["ETag"]) {
      delete headers["Content-Length"];
      res.writeHead(304, headers).end();
      return;
    }
    res.writeHead(200, headers);
    if (req.method === "HEAD") res.end();
    else createReadStream(body).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => {
      const url = `http://${host}:${server.address().port}/`;
      ok({ server, url, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let root = "build/web/dist";
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--port") port = Number(args[++i]);
    else root = args[i];
  }
  const { url } = await startServer(root, port);
  console.log(`serving ${root} at ${url}  (Ctrl+C stops)`);
}
