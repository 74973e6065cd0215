// The web page in a real browser: Debian's chromium, headless, driven through
// the DevTools protocol by puppeteer-core.  The page is served from
// 127.0.0.1; every screen the page shows is held to what the desktop program
// shows for the same keys in headless mode, the reference.
//
//   node play.mjs PAGE_DIR OXA6_BINARY
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import { inflateSync } from "node:zlib";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

const [pageDir, oxa6] = process.argv.slice(2);
if (!pageDir || !oxa6) {
  console.error("usage: node play.mjs PAGE_DIR OXA6_BINARY");
  process.exit(2);
}
const scratch = mkdtempSync(join(tmpdir(), "oxa6-web-"));
let failures = 0;

function check(name, test) {
  try {
    test();
    console.log("ok   " + name);
  } catch (error) {
    failures++;
    console.log("FAIL " + name + "\n" + error.message);
  }
}

// ---- the page's server --------------------------------------------------------

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(folder, path === "/" ? "index.html" : path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// ---- key scripts --------------------------------------------------------------

// The tokens of a key script as chromium's key names ("{Up}" is "ArrowUp");
// plain characters stand for themselves.
const keyNames = { Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Enter: "Enter",
                   Esc: "Escape", Backspace: "Backspace" };
function keyTokens(script) {
  const tokens = [];
  for (let at = 0; at < script.length;) {
    if (script[at] === "{") {
      const end = script.indexOf("}", at);
      const name = script.slice(at + 1, end);
      tokens.push(keyNames[name] || name);
      at = end + 1;
    } else {
      tokens.push(script[at++]);
    }
  }
  return tokens;
}

// The desktop program's screens: the steps' keys run headless in one game
// folder, a text shadow and a screenshot at the end of each step.
function reference(runs, options) {
  const folder = join(scratch, "reference-" + options.join("")), screens = [];
  for (const steps of runs) {
    let script = "";
    for (const step of steps) {
      const name = join(scratch, `${screens.length}-${step.name}`);
      script += step.keys + `{Text:${name}.txt}{Shot:${name}.png}`;
      screens.push(name);
    }
    const run = spawnSync(oxa6, ["--headless", "--dir", folder, "--clock", "10:00:00", "--seed", "7",
                                 ...options, "--keys", script], { encoding: "utf8" });
    assert.equal(run.status, 0, "the headless reference failed: " + run.stderr);
  }
  return screens.map((name) => ({ text: readFileSync(name + ".txt", "utf8"), png: readFileSync(name + ".png") }));
}

// ---- PNG reading (8-bit RGB or RGBA, as libpng and chromium write them) ------

function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 3;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, "8-bit PNG expected");
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, "RGB or RGBA without interlace expected");
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = new Uint32Array(width * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], row = new Uint8Array(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0, up = previous[i], corner = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      row[i] = (row[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const i = x * channels;
      pixels[y * width + x] = (row[i] << 16) | (row[i + 1] << 8) | row[i + 2];
    }
    previous = row;
  }
  return { width, height, at: (x, y) => pixels[y * width + x] };
}

// ---- the browser --------------------------------------------------------------

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = join(scratch, "profile");
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
         "--window-size=1024,800",
         // A container's /dev/shm is often too small for the renderer.
         "--disable-dev-shm-usage",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});

// A page of the game; in `context` (a fresh profile of its own) when given.
async function open(query, context = browser) {
  const page = await context.newPage();
  page.on("pageerror", (error) => {
    failures++;
    console.log("FAIL an error on the page: " + error.message);
  });
  await page.setViewport({ width: 1024, height: 800 });
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: join(scratch, "downloads") });
  await page.bringToFront();  // a tab in the background has its timers slowed
  const started = Date.now();
  await page.goto(base + query);
  await page.waitForFunction(() => window.oxa6Page && oxa6Page.firstScreenAt !== null, { timeout: 60000 });
  await page.evaluate(() => oxa6Page.settled());
  page.firstScreenSeconds = (Date.now() - started) / 1000;
  return page;
}

// Keys and clicks: "Click:X,Y" is a click on pixel (X, Y) of the mode's own
// screen, made with the mouse in the middle of the block the canvas shows
// that pixel as.
async function type(page, keys) {
  for (const key of keyTokens(keys)) {
    const click = /^Click:(\d+),(\d+)$/.exec(key);
    if (click) {
      const canvas = await page.$("#screen");
      const box = await canvas.boundingBox();
      const size = await page.evaluate(() => [document.getElementById("screen").width,
                                              document.getElementById("screen").height]);
      await page.mouse.click(box.x + (Number(click[1]) + 0.5) * box.width / size[0],
                             box.y + (Number(click[2]) + 0.5) * box.height / size[1]);
    } else if (/^(Ctrl-[A-Z]|AltEnter|AltEsc)$/.test(key)) {
      const [modifier, name] = key.startsWith("Ctrl-") ? ["Control", key.slice(5).toLowerCase()]
                                                       : ["Alt", key === "AltEnter" ? "Enter" : "Escape"];
      await page.keyboard.down(modifier);
      await page.keyboard.press(name);
      await page.keyboard.up(modifier);
    } else if (key.length === 1) {
      await page.keyboard.type(key);
    } else {
      await page.keyboard.press(key);
    }
  }
}

async function screenText(page) {
  return (await page.evaluate(() => oxa6Page.textGrid())).join("\n") + "\n";
}

// The canvas as the browser shows it, every pixel of the mode's own screen
// sampled at the middle of the block it is drawn as; the count of pixels
// that differ from the reference screenshot.
async function differingPixels(page, referencePng) {
  const expected = decodePng(referencePng);
  const canvas = await page.$("#screen");
  const box = await canvas.boundingBox();
  const shot = decodePng(Buffer.from(await page.screenshot({ clip: box, type: "png" })));
  let differing = 0;
  for (let y = 0; y < expected.height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      const sx = Math.floor((x + 0.5) * shot.width / expected.width);
      const sy = Math.floor((y + 0.5) * shot.height / expected.height);
      if (shot.at(sx, sy) !== expected.at(x, y)) differing++;
    }
  }
  return { differing, total: expected.width * expected.height, shot };
}

// Plays `steps` on the page, each held to its reference screen.
async function playSteps(page, steps, screens, label) {
  for (const step of steps) {
    await type(page, step.keys);
    await page.evaluate(() => oxa6Page.settled());
    const expected = screens.shift();
    const text = await screenText(page);
    check(`${label}: ${step.name}: the page's text is the desktop's`, () => {
      assert.equal(text, expected.text);
      if (step.shows) assert.ok(text.includes(step.shows), `no "${step.shows}" on the screen`);
    });
    if (step.pixels) {
      const { differing, total } = await differingPixels(page, expected.png);
      check(`${label}: ${step.name}: the screenshot's pixels are the desktop's`,
            () => assert.ok(differing <= total / 1000, `${differing} of ${total} pixels differ`));
    }
  }
}

// The setup keys that turn the start position into `position` (64 squares,
// row 1 first): the cursor starts on d4 and walks every row to the right,
// then down, wrapping round the edges.
function setupKeys(position, white = "w") {
  let keys = "";
  for (let i = 0; i < 8; ++i) {
    const row = (3 + i) % 8;
    for (let j = 0; j < 8; ++j) {
      const square = position[row * 8 + (3 + j) % 8];
      keys += (square === "X" ? "b" : square === "O" ? white : " ") + "{Right}";
    }
    keys += "{Down}";
  }
  return keys;
}

const kRestore = "{Left}{Up}{Up}{Up}{Enter}{Right}{Down}{Down}{Enter}";
const firstVisit = [
  { name: "menu", keys: "", pixels: true },
  { name: "game", keys: "{Enter}{Up}{Enter}", pixels: true },
  { name: "a move by a click on c6", keys: "{Click:241,213}", pixels: true },
  { name: "saved", keys: "{F3}", shows: "Game saved in oxa6.sav" },
  { name: "transcript", keys: "{F4}moved{Backspace}s.txt{Enter}" },
];
const secondVisit = [
  { name: "restored", keys: kRestore, pixels: true },
  { name: "moved on", keys: "{Left}{Enter}" },
];

// The other screens, each from the menu's Execute item back to the menu:
// setup and the analysis mode through the analyzer, the book editor and the
// flashcard trainer.
// Black to move with six squares empty: a short game whose every move the
// analysis mode's suggestions can play once Black has made the first (a1).
const kNearTheEnd = "-OOOOOOO" + "XOXXXXOX" + "OOOOOOXX" + "OOXXOOXX" + "OXXOXOOX" + "XXXXXOOX" + "XOOOOO-X" + "---XXX-X";
const kSetup = "{Left}{Up}{Up}{Up}{Up}{Enter}{Right}{Down}{Down}{Enter}";
const otherScreens = [
  // Ctrl+Q puts a white disc down and Alt+Enter ends the setup, as w and Enter do.
  { name: "setup", keys: kSetup + setupKeys(kNearTheEnd, "{Ctrl-Q}"), pixels: true },
  { name: "analysed", keys: "{AltEnter}{F7}{Up}{Up}{Up}{Left}{Left}{Left}{Enter}" + "{Enter}".repeat(10) +
                            "analysis.txt{Enter}3{Enter}", pixels: true, shows: "ANALYZING GAME" },
  { name: "plain", keys: "x" },
  { name: "menu again", keys: "Y", shows: "W E L C O M E" },
  { name: "book editor", keys: "{Left}{Up}{Enter}{Down}{Down}{Left}{Down}{Down}{Enter}{Up}{Right}{Enter}My own book{Enter}",
    pixels: true, shows: "My own book" },
  { name: "book editor move", keys: "{F5}{F6}{F3}{Enter}" },
  { name: "trainer", keys: "{F5}{F4}{F2}{Left}{Enter}{Right}{Enter}{Enter}{F3}{Enter}", pixels: true, shows: "Your last answer was" },
  { name: "menu after the trainer", keys: "{F2}", shows: "W E L C O M E" },
];

// From the menu's Execute item: Master at 10 ply without a book, then the
// setup mode with a midgame position whose search takes many seconds even on
// a fast machine (Black's 25th move of a self-play game, about a hundred
// million moves in the game's square order), so that its clock has time to
// tick before the test ends the search with F1.
const kDeepSearch = "{Down}{Left}" + "{Down}".repeat(8) + "{Enter}" + "{Up}".repeat(8) + "{Left}{Enter}{Right}{Right}{Up}" +
    "{Left}{Up}{Up}{Up}{Up}{Enter}{Right}{Down}{Down}{Enter}" +
    setupKeys("--O-----X-OO-----XOOX-X-OOXOXX--OOOOXXX-OOOOOO------------------") + "{Enter}";

// While the computer searches, the page keeps running: its timers fire, the
// game's clock ticks on the screen, and F1 ends the program from inside the
// search as it does on the desktop.
async function searchKeepsThePageAlive() {
  const page = await open("?seed=7");
  await type(page, kDeepSearch);
  await page.evaluate(() => oxa6Page.settled());
  await page.evaluate(() => {
    window.timerTicks = 0;
    setInterval(() => ++window.timerTicks, 20);
  });
  await type(page, "{F5}");  // switch sides: the computer moves for Black
  await page.waitForFunction(() => oxa6Page.textGrid().join("").includes("Computer Thinking"), { timeout: 20000 });
  // The computer's clock as the screen shows it, in seconds; how often the
  // game waited for a key (not at all while it searches); the timer's ticks.
  const state = () => page.evaluate(() => {
    const time = /Black {2}(\d+):(\d\d)/.exec(oxa6Page.textGrid().join("\n"));
    return { clock: time ? Number(time[1]) * 60 + Number(time[2]) : -1, waits: oxa6Page.waits,
             ticks: window.timerTicks, exit: oxa6Page.exitStatus };
  });
  const start = await state();
  await new Promise((resolve) => setTimeout(resolve, 500));
  const later = await state();
  // A page that did not give the browser its turn would see no tick.
  check("the page's timers run while the game searches", () => {
    assert.equal(later.waits, start.waits, "the search had already ended");
    assert.ok(later.ticks - start.ticks >= 3, `${later.ticks - start.ticks} ticks in half a second`);
  });
  await page.waitForFunction((from) => {
    const time = /Black {2}(\d+):(\d\d)/.exec(oxa6Page.textGrid().join("\n"));
    return !time || Number(time[1]) * 60 + Number(time[2]) > from.clock || oxa6Page.waits !== from.waits;
  }, { timeout: 20000, polling: 50 }, start);
  const ticked = await state();
  check("the search's clock ticks on the page's screen", () => {
    assert.ok(start.clock >= 0, "no clock on the screen");
    assert.equal(ticked.waits, start.waits, "the search ended before its clock moved");
    assert.equal(ticked.clock, start.clock + 1);
    assert.equal(ticked.exit, null);
  });
  await type(page, "{F1}");
  await page.waitForFunction(() => oxa6Page.exitStatus !== null, { timeout: 20000 });
  const exit = await page.evaluate(() => oxa6Page.exitStatus);
  check("F1 in the search ends the program", () => assert.equal(exit, 0));
  await page.close();
}

// The screen is shown at 4:3 as large as the window allows, with sharp
// pixels; the Full screen button and F11 switch full screen on and off.
async function screenFitsTheWindow(page) {
  const shown = () => page.evaluate(() => {
    const canvas = document.getElementById("screen"), stage = document.getElementById("stage");
    return { width: canvas.clientWidth, height: canvas.clientHeight, stageWidth: stage.clientWidth,
             stageHeight: stage.clientHeight, rendering: getComputedStyle(canvas).imageRendering,
             full: document.fullscreenElement === stage };
  });
  const fits = (box) => {
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `${box.width} x ${box.height} is not 4:3`);
    assert.ok(box.width === box.stageWidth || box.height === box.stageHeight,
              `${box.width} x ${box.height} does not fill ${box.stageWidth} x ${box.stageHeight}`);
  };
  const windowed = await shown();
  check("the screen fills the window at 4:3 with sharp pixels", () => {
    fits(windowed);
    assert.equal(windowed.rendering, "pixelated");
  });
  await page.click("#full");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 10000 });
  const full = await shown();
  check("the Full screen button shows the screen alone at 4:3", () => {
    assert.ok(full.full);
    fits(full);
  });
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 10000 });
  await page.evaluate(() => oxa6Page.settled());
}

// The page's bench runs the same searches as `oxa6 bench`: every line the
// same but for its seconds, its rates and how many times a section ran to
// fill its second.
async function benchIsTheDesktops() {
  const withoutTimes = (line) =>
    line.replace(/ seconds=\S+/g, "").replace(/ (nodes|leaves)\/second=\S+/g, "").replace(/ runs=\S+/g, "");
  const native = spawnSync(oxa6, ["bench"], { encoding: "utf8" });
  assert.equal(native.status, 0, native.stderr);
  const page = await browser.newPage();
  await page.goto(base + "?bench");
  await page.waitForFunction(() => window.oxa6Page && oxa6Page.exitStatus !== null, { timeout: 300000, polling: 500 });
  const lines = await page.evaluate(() => oxa6Page.output);
  for (const line of lines.filter((line) => /^(midgame|endgame|total) nodes=/.test(line))) console.log("page: " + line);
  check("the page's bench finds the desktop's moves, values and node counts",
        () => assert.deepEqual(lines.map(withoutTimes), native.stdout.trimEnd().split("\n").map(withoutTimes)));
  await page.close();
}

try {
  const screens = reference([firstVisit, secondVisit], []);
  let page = await open("?clock=10:00:00&seed=7");
  console.log(`first screen after ${page.firstScreenSeconds.toFixed(2)} s`);
  await playSteps(page, firstVisit, screens, "first visit");
  await screenFitsTheWindow(page);
  // The game beeps at each of the human's turns (the sound is on).
  const sound = await page.evaluate(() => ({ beeps: oxa6Page.beeps, state: oxa6Page.audio && oxa6Page.audio.state }));
  check("the beeps sound through Web Audio, started by the first key", () => {
    assert.equal(sound.state, "running");
    assert.ok(sound.beeps >= 1, `${sound.beeps} beeps`);
  });
  // A second page of the same browser waits for the first one's folder
  // instead of playing on a copy of it.
  const second = await browser.newPage();
  await second.goto(base + "?clock=10:00:00&seed=7");
  await second.waitForFunction(() => window.oxa6Page && oxa6Page.inUse, { timeout: 20000 });
  const secondState = await second.evaluate(() => ({ shown: oxa6Page.firstScreenAt,
                                                     status: document.getElementById("status").textContent }));
  check("a second page does not play on the open game folder", () => {
    assert.equal(secondState.shown, null);
    assert.match(secondState.status, /already open/);
  });
  await second.close();
  await page.bringToFront();
  const offered = await page.evaluate(() => oxa6Page.offered);
  check("the transcript is offered as a download", () => assert.deepEqual(offered, ["moves.txt"]));
  const downloaded = join(scratch, "downloads", "moves.txt");
  for (let tries = 0; tries < 100 && !existsSync(downloaded); ++tries) await new Promise((r) => setTimeout(r, 100));
  check("the downloaded transcript is the desktop's", () =>
    assert.equal(readFileSync(downloaded, "utf8"), readFileSync(join(scratch, "reference-", "moves.txt"), "utf8")));
  await page.evaluate(() => oxa6Page.stored());
  await type(page, "{F1}");
  await page.waitForFunction(() => oxa6Page.exitStatus !== null, { timeout: 20000 });
  const exitStatus = await page.evaluate(() => oxa6Page.exitStatus);
  check("F1 ends the program with status 0", () => assert.equal(exitStatus, 0));

  // The saved game and the options survived the reload: IndexedDB.
  await page.reload();
  await page.waitForFunction(() => window.oxa6Page && oxa6Page.firstScreenAt !== null, { timeout: 60000 });
  await page.evaluate(() => oxa6Page.settled());
  await playSteps(page, secondVisit, screens, "after the reload");
  await page.close();

  const cgaSteps = [{ name: "CGA menu", keys: "", pixels: true },
                    { name: "CGA game by a click on Execute", keys: "{Click:425,75}", pixels: true },
                    { name: "CGA move", keys: "{Up}{Enter}", pixels: true }];
  const cgaScreens = reference([cgaSteps], ["--cga"]);
  const cga = await open("?cga&clock=10:00:00&seed=7");
  const cgaSize = await cga.evaluate(() => [document.getElementById("screen").width, document.getElementById("screen").height]);
  check("?cga shows the 640 x 200 screen", () => assert.deepEqual(cgaSize, [640, 200]));
  await playSteps(cga, cgaSteps, cgaScreens, "CGA");
  // Alt+Esc quits during the human's move, as in the window.
  await type(cga, "{AltEsc}");
  await cga.waitForFunction(() => oxa6Page.exitStatus !== null, { timeout: 20000 });
  const altEscStatus = await cga.evaluate(() => oxa6Page.exitStatus);
  check("Alt+Esc during the move ends the program", () => assert.equal(altEscStatus, 0));
  await cga.close();

  const otherReference = reference([otherScreens], []);
  const fresh = await browser.createBrowserContext();
  const other = await open("?clock=10:00:00&seed=7", fresh);
  await playSteps(other, otherScreens, otherReference, "other screens");
  await fresh.close();

  await searchKeepsThePageAlive();
  await benchIsTheDesktops();
} catch (error) {
  failures++;
  console.log("FAIL " + (error.stack || error));
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : "all passed");
process.exit(failures ? 1 : 0);
