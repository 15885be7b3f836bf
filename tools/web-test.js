// The game in a real browser: headless Chromium, driven through its DevTools protocol, loads
// the built page. Every run script of the end-to-end tests plays on the page and writes the
// same trace, byte for byte, and ends with the same status as `skipstone run`, and so do a few
// in other languages. Then the game itself is tapped into play (which lets its sound start),
// steered with touches, clicked and played with keys; it keeps what it saved across a reload
// and a closed tab, leaves the saves to the first of two tabs, stands still while hidden until
// its card is tapped, speaks a German browser's language, and shows a picture that is not blank.
//
// usage: node tools/web-test.js SITE_DIR SKIPSTONE_BINARY SCRIPTS_DIR SCREENSHOT_PNG
"use strict";
const childProcess = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {serve} = require("./web-serve.js");

const TRACE = "skipstone-trace ";
const EXIT = "skipstone-exit ";
const VIEW = {width: 360, height: 640};

function fail(message) {
  throw new Error(message);
}

function within(promise, seconds, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: nothing after ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A WebSocket client of the least kind the protocol needs: text frames, pings, a close.
function openSocket(url) {
  const address = new URL(url);
  const key = crypto.randomBytes(16).toString("base64");
  return new Promise((resolve, reject) => {
    const request = http.request({
      host: address.hostname, port: address.port, path: address.pathname,
      headers: {Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13",
                "Sec-WebSocket-Key": key},
    });
    request.once("error", reject);
    request.once("upgrade", (response, socket, head) => {
      const listeners = [];
      let buffer = head;
      let fragments = [];
      socket.on("data", (data) => {
        buffer = Buffer.concat([buffer, data]);
        for (;;) {
          if (buffer.length < 2) return;
          const opcode = buffer[0] & 0x0f;
          const final = (buffer[0] & 0x80) !== 0;
          let length = buffer[1] & 0x7f;
          let at = 2;
          if (length === 126) {
            if (buffer.length < 4) return;
            length = buffer.readUInt16BE(2);
            at = 4;
          } else if (length === 127) {
            if (buffer.length < 10) return;
            length = Number(buffer.readBigUInt64BE(2));
            at = 10;
          }
          if (buffer.length < at + length) return;
          const payload = buffer.subarray(at, at + length);
          buffer = buffer.subarray(at + length);
          if (opcode === 0x9) {
            send(0xa, payload);
          } else if (opcode === 0x1 || opcode === 0x0) {
            fragments.push(payload);
            if (final) {
              const text = Buffer.concat(fragments).toString("utf8");
              fragments = [];
              for (const listener of listeners) listener(text);
            }
          }
        }
      });
      function send(opcode, payload) {
        const mask = crypto.randomBytes(4);
        const length = payload.length;
        const header = length < 126 ? Buffer.from([0x80 | opcode, 0x80 | length])
                     : length < 65536 ? Buffer.from([0x80 | opcode, 0x80 | 126, length >> 8, length & 0xff])
                     : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]),
                                      (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(length)); return b; })()]);
        const masked = Buffer.from(payload);
        for (let i = 0; i < masked.length; ++i) masked[i] ^= mask[i % 4];
        socket.write(Buffer.concat([header, mask, masked]));
      }
      resolve({
        send: (text) => send(0x1, Buffer.from(text, "utf8")),
        onMessage: (listener) => listeners.push(listener),
        close: () => socket.destroy(),
      });
    });
    request.end();
  });
}

// The DevTools protocol over one connection to the browser, pages reached through sessions.
class DevTools {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.handlers = [];
    socket.onMessage((text) => {
      const message = JSON.parse(text);
      if (message.id && this.pending.has(message.id)) {
        const {resolve, reject, method} = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const handler of this.handlers) handler(message);
      }
    });
  }
  call(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({id, method, params, sessionId}));
    return within(new Promise((resolve, reject) => this.pending.set(id, {resolve, reject, method})),
                  60, method);
  }
  on(handler) {
    this.handlers.push(handler);
  }
}

// A tab: its console's trace lines, exit status and other lines, kept from its last load.
class Tab {
  constructor(tools, sessionId, targetId) {
    this.tools = tools;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.clear();
    tools.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === "Runtime.consoleAPICalled") {
        const text = message.params.args.map((a) => a.value === undefined ? a.description : String(a.value)).join(" ");
        if (text.startsWith(TRACE)) this.trace.push(text.slice(TRACE.length));
        else if (text.startsWith(EXIT)) this.exit = Number(text.slice(EXIT.length));
        else this.other.push(text);
      } else if (message.method === "Runtime.exceptionThrown") {
        this.other.push(`exception: ${message.params.exceptionDetails.text} ${JSON.stringify(message.params.exceptionDetails.exception || {})}`);
      }
    });
  }
  static async open(tools) {
    const {targetId} = await tools.call("Target.createTarget", {url: "about:blank"});
    const {sessionId} = await tools.call("Target.attachToTarget", {targetId, flatten: true});
    const tab = new Tab(tools, sessionId, targetId);
    await tab.call("Runtime.enable");
    await tab.call("Page.enable");
    await tab.call("Emulation.setDeviceMetricsOverride",
                   {width: VIEW.width, height: VIEW.height, deviceScaleFactor: 1, mobile: true});
    await tab.call("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
    return tab;
  }
  call(method, params) {
    return this.tools.call(method, params, this.sessionId);
  }
  clear() {
    this.trace = [];
    this.exit = undefined;
    this.other = [];
  }
  async go(url) {
    this.clear();
    await this.call("Page.navigate", {url});
  }
  async reload() {
    this.clear();
    await this.call("Page.reload", {ignoreCache: false});
  }
  records() {
    return this.trace.map((line) => JSON.parse(line));
  }
  async until(test, seconds, what) {
    const start = Date.now();
    while (!test()) {
      if (Date.now() - start > seconds * 1000) {
        fail(`${what}: not within ${seconds} s; the console said:\n  ${this.other.slice(-10).join("\n  ")}`);
      }
      await sleep(50);
    }
  }
  // The latest game time the trace has reached.
  gameTime() {
    const last = this.trace.length ? JSON.parse(this.trace[this.trace.length - 1]) : {t: -1};
    return last.t;
  }
  touch(type, x, y) {
    return this.call("Input.dispatchTouchEvent",
                     {type, touchPoints: type === "touchEnd" ? [] : [{x, y, id: 1}]});
  }
  close() {
    return this.tools.call("Target.closeTarget", {targetId: this.targetId});
  }
}

function startChromium(profile) {
  const flags = ["--headless", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                 // As a browser on a phone or a desktop holds sound back; headless would not.
                 "--autoplay-policy=user-gesture-required",
                 `--user-data-dir=${profile}`, "--remote-debugging-port=0", "about:blank"];
  // Chromium will not start as root with its sandbox; nobody else runs it without one.
  if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
  const browser = childProcess.spawn(process.env.CHROMIUM || "chromium", flags,
                                     {stdio: ["ignore", "ignore", "pipe"]});
  const address = new Promise((resolve, reject) => {
    let said = "";
    browser.stderr.on("data", (data) => {
      said += data.toString();
      const found = said.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    browser.once("exit", (code) => reject(new Error(`chromium ended (${code}) before it listened:\n${said}`)));
    browser.once("error", reject);
  });
  return {browser, address: within(address, 60, "chromium's DevTools address")};
}

function runOnDesktop(binary, script) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "skipstone-web-run-"));
  const traceFile = path.join(data, "trace.jsonl");
  const run = childProcess.spawnSync(binary, ["run", "--script", script, "--data-dir",
                                              path.join(data, "data"), "--trace", traceFile],
                                     {encoding: "utf8"});
  const trace = fs.existsSync(traceFile) ? fs.readFileSync(traceFile, "utf8") : "";
  fs.rmSync(data, {recursive: true, force: true});
  return {status: run.status, trace};
}

// The same scripts in another language and country, and in one the game does not have.
function writeVariants(scriptsDir, folder) {
  const body = fs.readFileSync(path.join(scriptsDir, "lose-and-retry.script"), "utf8");
  fs.writeFileSync(path.join(folder, "de-lose-and-retry.script"), "lang de\n" + body);
  fs.writeFileSync(path.join(folder, "fr-consent-dialog.script"),
                   "lang fr\ncountry FR\n" + fs.readFileSync(path.join(scriptsDir, "consent-dialog.script"), "utf8"));
  fs.writeFileSync(path.join(folder, "xx-lose-and-retry.script"), "lang xx\n" + body);
}

async function checkScripts(tab, base, binary, folders) {
  const scripts = folders.flatMap((folder) =>
    fs.readdirSync(folder).filter((n) => n.endsWith(".script")).sort().map((n) => path.join(folder, n)));
  if (!scripts.length) fail(`no run scripts in ${folders.join(", ")}`);
  for (const file of scripts) {
    const name = path.basename(file);
    const expected = runOnDesktop(binary, file);
    await tab.go(`${base}/index.html?script=${encodeURIComponent(name)}`);
    await tab.until(() => tab.exit !== undefined, 300, `the page's run of ${name}`);
    const trace = tab.trace.map((line) => line + "\n").join("");
    if (tab.exit !== expected.status) {
      fail(`${name}: the page ended with ${tab.exit}, skipstone run with ${expected.status}`);
    }
    if (trace !== expected.trace) {
      const page = trace.split("\n");
      const desk = expected.trace.split("\n");
      const at = page.findIndex((line, i) => line !== desk[i]);
      fail(`${name}: the page's trace parts from skipstone run's at line ${at + 1}:\n` +
           `  page:    ${page[at]}\n  desktop: ${desk[at]}`);
    }
    console.log(`ok ${name}: ${tab.trace.length} records, exit ${tab.exit}, the same as skipstone run`);
  }
  return scripts.length;
}

// The last value each key was given in the trace, and whether it was written at all.
function savedValues(records) {
  const saved = new Map();
  for (const r of records) {
    if (r.ev === "pref") saved.set(r.key, r.int !== undefined ? r.int : r.text);
  }
  return saved;
}

function label(records, name) {
  const shown = records.filter((r) => r.ev === "label" && r.name === name);
  return shown.length ? shown[shown.length - 1].text : undefined;
}

async function playAndSteer(tab, base) {
  await tab.go(`${base}/index.html?trace=1`);
  await tab.until(() => tab.gameTime() >= 0.5, 60, "the game's first half second");
  const x = VIEW.width / 2;
  const y = VIEW.height * 0.6;
  // A tap anywhere off the menu's buttons plays.
  await tab.touch("touchStart", x, y);
  await tab.touch("touchEnd");
  await tab.until(() => tab.records().some((r) => r.ev === "landing"), 30, "a first landing");
  const screenshot = await tab.call("Page.captureScreenshot", {format: "png"});
  // Browsers hold sound back until the page is touched; the tap must have let it start.
  const sound = await tab.call("Runtime.evaluate", {
    expression: "typeof AL != 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'",
  });
  if (sound.result.value !== "running") fail(`after the tap the page's sound is ${sound.result.value}`);
  if (!tab.records().some((r) => r.ev === "sound")) fail("the landings played no sound");
  // Then a drag to the right, held while the ball hops on.
  await tab.touch("touchStart", x, y);
  for (let step = 1; step <= 8; ++step) {
    await tab.touch("touchMove", x + step * 5, y);
    await sleep(30);
  }
  await tab.until(() => tab.records().some((r) => r.ev === "landing" && r.d !== 0 && r.tag), 30,
                  "a landing off the middle of its tile");
  await tab.touch("touchEnd");
  await tab.until(() => savedValues(tab.records()).has("BestScore"), 120, "the run's end");
  const steered = tab.records().filter((r) => r.ev === "landing");
  console.log(`ok played: ${steered.length} landings, the best score ${savedValues(tab.records()).get("BestScore")} saved`);
  return {saved: savedValues(tab.records()), picture: Buffer.from(screenshot.data, "base64")};
}

// What the HUD shows at the start is what the last visit saved, and nothing starts afresh.
async function checkKept(tab, saved, how) {
  await tab.until(() => tab.gameTime() >= 0.5, 60, `the game after ${how}`);
  const records = tab.records();
  const again = savedValues(records);
  if (again.has("FirstTime")) fail(`after ${how} the game started as if for the first time`);
  const expect = {
    leftLevelNoLabel: String(saved.get("CurrentLevelNumber") || 1),
    DiamondLable: String(saved.get("Diamonds") || 0),
  };
  for (const [name, text] of Object.entries(expect)) {
    if (label(records, name) !== text) {
      fail(`after ${how} ${name} shows '${label(records, name)}', not the saved '${text}'`);
    }
  }
  const best = label(records, "BestScoreLabel") || "";
  if (!best.includes(String(saved.get("BestScore")))) {
    fail(`after ${how} the best score shows '${best}', not the saved ${saved.get("BestScore")}`);
  }
  console.log(`ok ${how}: level ${expect.leftLevelNoLabel}, ${expect.DiamondLable} diamonds, best '${best}' as saved`);
}

function paeth(left, up, corner) {
  const p = left + up - corner;
  const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
  return a <= b && a <= c ? left : b <= c ? up : corner;
}

// One tab at a time holds the saves; a second says so and starts no game.
async function checkSecondTab(tools, base) {
  const second = await Tab.open(tools);
  await second.go(`${base}/index.html?trace=1`);
  await second.until(() => second.other.some((line) => line.includes("another tab")), 30,
                     "the second tab's word that the game is open in another");
  await sleep(1000);
  if (second.trace.length) fail("a second tab started the game over the first one's saves");
  await second.close();
  console.log("ok a second tab leaves the saves to the first");
}

// A desktop browser's player has a mouse: its left button is a finger like any other.
async function clickToPlay(tab) {
  const at = {x: VIEW.width / 2, y: VIEW.height * 0.6, button: "left", clickCount: 1};
  await tab.call("Input.dispatchMouseEvent", {type: "mousePressed", ...at});
  await tab.call("Input.dispatchMouseEvent", {type: "mouseReleased", ...at});
  await tab.until(() => tab.records().some((r) => r.ev === "landing"), 30, "a landing after a click");
  await tab.until(() => tab.records().some((r) => r.ev === "active" && r.value === true &&
                                                  /^(LevelFailScreen|ContinueScreen)$/.test(r.name)),
                  60, "the end of the clicked run");
  console.log("ok a click plays");
}

function key(tab, type, code, keyName, keyCode) {
  return tab.call("Input.dispatchKeyEvent",
                  {type, code, key: keyName, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode});
}

// The keyboard plays as well: Enter starts a run, the right arrow steers a lane over.
async function keysToPlayAndSteer(tab) {
  await key(tab, "keyDown", "Enter", "Enter", 13);
  await key(tab, "keyUp", "Enter", "Enter", 13);
  await tab.until(() => tab.records().some((r) => r.ev === "landing"), 30, "a landing after Enter");
  await key(tab, "keyDown", "ArrowRight", "ArrowRight", 39);
  await sleep(200);
  await key(tab, "keyUp", "ArrowRight", "ArrowRight", 39);
  await tab.until(() => tab.records().some((r) => r.ev === "landing" && r.d !== 0), 30,
                  "a landing off the middle after the right arrow");
  console.log("ok keys play and steer");
}

// The page told it is hidden, as another tab or a phone's home screen makes it.
function setHidden(tab, hidden) {
  const state = hidden ? "hidden" : "visible";
  return tab.call("Runtime.evaluate", {expression: `
    Object.defineProperty(document, "hidden", {value: ${hidden}, configurable: true});
    Object.defineProperty(document, "visibilityState", {value: "${state}", configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));`});
}

// Hidden, the game stands still; shown again, it waits under its card for a tap, which goes
// on with the run and does nothing else.
async function checkHiddenAndBack(tab) {
  const landings = () => tab.records().filter((r) => r.ev === "landing").length;
  await setHidden(tab, true);
  const before = landings();
  await sleep(1500);
  if (landings() !== before) fail("the ball hopped on while the page was hidden");
  await setHidden(tab, false);
  await sleep(1500);
  if (landings() !== before) fail("the ball hopped on before the card was tapped");
  await tab.touch("touchStart", VIEW.width / 2, VIEW.height * 0.6);
  await tab.touch("touchEnd");
  await tab.until(() => landings() > before, 30, "a landing after the card's tap");
  console.log("ok hidden, the game stood still; back, it went on at the card's tap");
}

// A browser that speaks German in Germany gets the game in German, and the consent dialog
// that Germany's law asks for.
async function checkBrowsersLanguage(tools, base) {
  const tab = await Tab.open(tools);
  const {userAgent} = await tools.call("Browser.getVersion");
  await tab.call("Emulation.setUserAgentOverride", {userAgent, acceptLanguage: "de-DE,de"});
  await tab.go(`${base}/index.html?trace=1`);
  await tab.until(() => tab.gameTime() >= 0.5, 60, "the game in German");
  const best = label(tab.records(), "BestScoreLabel") || "";
  if (!best.startsWith("Rekord")) fail(`in German the best score reads '${best}'`);
  await tab.until(() => tab.records().some((r) => r.ev === "active" && r.name === "GDPR" && r.value === true),
                  30, "the consent dialog in Germany");
  await tab.close();
  console.log(`ok a German browser: '${best}', and the consent dialog`);
}

// Enough of PNG to read 8-bit RGB or RGBA pixels back.
function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
      if (body[8] !== 8 || !channels) fail("the screenshot is not an 8-bit RGB(A) PNG");
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let row = 0; row < height; ++row) {
    const filter = raw[row * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const value = raw[row * (stride + 1) + 1 + i];
      const left = i >= channels ? pixels[row * stride + i - channels] : 0;
      const up = row > 0 ? pixels[(row - 1) * stride + i] : 0;
      const corner = row > 0 && i >= channels ? pixels[(row - 1) * stride + i - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      pixels[row * stride + i] = (value + predictor) & 0xff;
    }
  }
  return {width, height, channels, pixels};
}

function checkPicture(png, file) {
  const {width, height, channels, pixels} = decodePng(png);
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += channels * 7) {
    colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  }
  if (colours.size < 16) fail(`the screenshot (${width}x${height}) has only ${colours.size} colours: blank`);
  fs.writeFileSync(file, png);
  console.log(`ok picture: ${width}x${height}, ${colours.size} colours, in ${file}`);
}

async function main() {
  const [site, binary, scriptsDir, screenshotFile] = process.argv.slice(2);
  if (!screenshotFile) fail("usage: node tools/web-test.js SITE_DIR SKIPSTONE_BINARY SCRIPTS_DIR SCREENSHOT_PNG");
  const variants = fs.mkdtempSync(path.join(os.tmpdir(), "skipstone-web-scripts-"));
  writeVariants(scriptsDir, variants);
  const server = await serve([site, scriptsDir, variants], 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "skipstone-chromium-"));
  const {browser, address} = startChromium(profile);
  let passed = 0;
  let failed = 0;
  try {
    const tools = new DevTools(await openSocket(await address));
    let tab = await Tab.open(tools);
    passed += await checkScripts(tab, base, binary, [scriptsDir, variants]);
    const {saved, picture} = await playAndSteer(tab, base);
    ++passed;
    checkPicture(picture, screenshotFile);
    ++passed;
    await sleep(1500);
    await tab.reload();
    await checkKept(tab, saved, "a reload");
    ++passed;
    await clickToPlay(tab);
    ++passed;
    // What that run saved is kept too.
    for (const [key, value] of savedValues(tab.records())) saved.set(key, value);
    await checkSecondTab(tools, base);
    ++passed;
    await sleep(1500);
    await tab.close();
    tab = await Tab.open(tools);
    await tab.go(`${base}/index.html?trace=1`);
    await checkKept(tab, saved, "a closed tab");
    ++passed;
    await keysToPlayAndSteer(tab);
    ++passed;
    await checkHiddenAndBack(tab);
    ++passed;
    await tab.close();
    await checkBrowsersLanguage(tools, base);
    ++passed;
  } catch (error) {
    ++failed;
    console.error(`FAIL ${error.message}`);
  } finally {
    browser.kill();
    server.close();
    await sleep(200);
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(variants, {recursive: true, force: true});
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(`FAIL ${error.stack || error.message}`);
  console.log("web: 0 passed, 1 failed");
  process.exit(1);
});
