// Serves the built page (and, for the browser test, run scripts beside it) on 127.0.0.1 only.
// Only plain file names directly inside the given folders are served, nothing below or above.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".script": "text/plain; charset=utf-8",
  ".png": "image/png",
};

function serve(folders, port) {
  const server = http.createServer((request, response) => {
    let name = "";
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname.slice(1)) ||
             "index.html";
    } catch (error) {
      name = "";
    }
    const folder = /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name) &&
                   folders.find((f) => fs.existsSync(path.join(f, name)));
    if (request.method !== "GET" || !folder) {
      response.writeHead(404, {"Content-Type": "text/plain"});
      response.end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": TYPES[path.extname(name)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    fs.createReadStream(path.join(folder, name)).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  serve([folder], Number(port || 8026)).catch((error) => {
    console.error(`web-serve: ${error.message}`);
    process.exit(1);
  });
}
