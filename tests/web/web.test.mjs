// The web build played in Debian's headless Chromium, served from 127.0.0.1: bot runs to their
// results, a phone's touch drag steering the pet, progress and settings kept over a reload, and
// pictures of the canvas compared with the native offscreen pictures of the same frames.
//   PETRUN_WEB_DIR      the built page (build/web)
//   PETRUN_NATIVE_EXE   the desktop petrun, for the native pictures
//   PETRUN_ARTEFACTS    where the pictures are kept
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = process.env.PETRUN_WEB_DIR || path.join(root, 'build/web');
const nativeExe = process.env.PETRUN_NATIVE_EXE || path.join(root, 'build/debug/petrun');
const artefacts = process.env.PETRUN_ARTEFACTS || path.join(root, 'build/web-artefacts');
fs.mkdirSync(artefacts, {recursive: true});

let server;
let base;
let browser;

before(async () => {
  server = spawn('python3', [path.join(root, 'scripts/serve_web.py'), webDir, '127.0.0.1', '0'],
                 {stdio: ['ignore', 'pipe', 'inherit']});
  base = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/[0-9.]+:\d+\//.exec(String(chunk));
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  browser = await chromium.launch({
    executablePath,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// Opens the page and collects its console; `finished` resolves with the run's exit status.
async function open(context, query) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await page.goto(base + query);
  return {page, lines};
}

async function waitFor(lines, pattern, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`no console line matched ${pattern} in ${timeoutMs} ms; last lines:\n` + lines.slice(-15).join('\n'));
}

async function finish(run, timeoutMs) {
  const line = await waitFor(run.lines, /^petrun: finished with status/, timeoutMs);
  return Number(line.split(' ').pop());
}

// The saved files reach IndexedDB asynchronously after each write.
async function storageSettled(page) {
  await page.waitForFunction(() => !(window.Module.petrunStorage && window.Module.petrunStorage.busy), null,
                             {timeout: 30000});
}

const desktopShape = {viewport: {width: 540, height: 960}};

for (const level of [1, 10]) {
  test(`level ${level} played by the win bot reaches a won result`, {timeout: 600000}, async () => {
    const context = await browser.newContext(desktopShape);
    try {
      const run = await open(context, `?level=${level}&bot=win&steps=8`);
      assert.equal(await finish(run, 540000), 0, run.lines.join('\n'));
      const result = run.lines.find((l) => l.startsWith('result: '));
      assert.match(result, new RegExp(`^result: level ${level} map \\d+ win time [0-9.]+ weight [0-9.]+$`));
    } finally {
      await context.close();
    }
  });
}

test('a phone starts level 1 with a touch drag and steers the pet', {timeout: 300000}, async () => {
  const context = await browser.newContext({
    viewport: {width: 412, height: 860}, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  try {
    const run = await open(context, '?trace=1');
    const {page} = run;
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(box.width > 400 && box.height > 850, `the canvas fills the phone's screen: ${JSON.stringify(box)}`);
    const cdp = await context.newCDPSession(page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}],
    });
    const x0 = box.x + box.width / 2, y0 = box.y + box.height * 0.75;
    // The splash plays first: press until the first press on the steering pad starts the level.
    const until = Date.now() + 120000;
    while (!run.lines.some((l) => l.includes('"levelStart"'))) {
      assert.ok(Date.now() < until, 'no level started under the finger:\n' + run.lines.slice(-10).join('\n'));
      await touch('touchStart', x0, y0);
      await page.waitForTimeout(300);
      if (!run.lines.some((l) => l.includes('"levelStart"'))) await touch('touchEnd');
      await page.waitForTimeout(300);
    }
    // Drag right and hold there: the pet runs off the middle of the track.
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', x0 + i * 8, y0);
      await page.waitForTimeout(30);
    }
    const start = JSON.parse(run.lines.find((l) => l.includes('"levelStart"')));
    assert.equal(start.level, 1);
    const moved = await waitFor(run.lines, /"x":(?!0[,}])-?[0-9.]+/, 120000);
    assert.ok(Math.abs(JSON.parse(moved).x) > 0.1, moved);
    await touch('touchEnd');
  } finally {
    await context.close();
  }
});

test('progress and settings outlive a reload', {timeout: 900000}, async () => {
  const context = await browser.newContext(desktopShape);
  try {
    // Win level 1 with music switched off on the way; next on the result screen saves level 2.
    let run = await open(context, '?level=1&bot=win&music=off&steps=8');
    assert.equal(await finish(run, 540000), 0, run.lines.join('\n'));
    assert.ok(run.lines.includes('settings: music off sound on'), run.lines.join('\n'));
    assert.ok(run.lines.some((l) => /^result: level 1 .* win /.test(l)));
    await storageSettled(run.page);
    await run.page.close();

    // A plain visit continues from the saved level; the settings panel shows music still off.
    run = await open(context, '?bot=win&sound=off&steps=8');
    assert.equal(await finish(run, 540000), 0, run.lines.join('\n'));
    const settings = run.lines.filter((l) => l.startsWith('settings: '));
    assert.deepEqual(settings, ['settings: music off sound on', 'settings: music off sound off']);
    assert.ok(run.lines.some((l) => /^result: level 2 /.test(l)), run.lines.join('\n'));
  } finally {
    await context.close();
  }
});

// What the page says when the browser lacks what the game needs, or the download breaks; and
// without storage (private mode) it says so once and the game still plays.
for (const [what, prepare, query, expected, plays] of [
  ['no WebGL2', (c) => c.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  }), '', /no WebGL 2/, false],
  ['no WebAssembly', (c) => c.addInitScript(() => { delete window.WebAssembly; }), '', /cannot run WebAssembly/, false],
  ['a failed download', (c) => c.route('**/petrun.wasm', (route) => route.abort()), '', /could not be downloaded/,
   false],
  ['no storage', (c) => c.addInitScript(() => { Object.defineProperty(window, 'indexedDB', {value: undefined}); }),
   '?level=1&bot=win&frames=120', /will not be kept/, true],
]) {
  test(`the page tells the player about ${what}`, {timeout: 120000}, async () => {
    const context = await browser.newContext(desktopShape);
    try {
      await prepare(context);
      const run = await open(context, query);
      const box = run.page.locator(plays ? '#notice' : '#message');
      await box.waitFor({state: 'visible', timeout: 60000});
      assert.match(await box.textContent(), expected);
      if (plays) {
        assert.equal(await finish(run, 90000), 3, run.lines.join('\n'));  // stopped in play, as asked
        assert.ok(run.lines.some((l) => l.startsWith('result: level 1 map 1 none')), run.lines.join('\n'));
      }
    } finally {
      await context.close();
    }
  });
}

// Mean absolute difference of two PNGs' colours (0..255) and the browser picture's spread,
// decoded by the browser itself.
async function comparePictures(page, webPng, nativePng) {
  return page.evaluate(async ([a, b]) => {
    async function pixels(b64) {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return {w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data};
    }
    const x = await pixels(a), y = await pixels(b);
    if (x.w !== y.w || x.h !== y.h) return {sizes: [x.w, x.h, y.w, y.h]};
    let diff = 0, sum = 0, sumSq = 0, n = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      for (let k = 0; k < 3; ++k) {
        diff += Math.abs(x.data[i + k] - y.data[i + k]);
        sum += x.data[i + k];
        sumSq += x.data[i + k] * x.data[i + k];
        ++n;
      }
    }
    const mean = sum / n;
    return {difference: diff / n, spread: Math.sqrt(sumSq / n - mean * mean)};
  }, [webPng.toString('base64'), nativePng.toString('base64')]);
}

function nativePicture(name, args) {
  const file = path.join(artefacts, `${name}-native.png`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'petrun-native-'));
  try {
    execFileSync(nativeExe, ['--headless', '--screen', '540x960', '--data-dir', data, '--screenshot', file, ...args],
                 {stdio: ['ignore', 'ignore', 'inherit'], env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}});
  } catch (error) {
    if (error.status !== 3) throw error;  // 3: the level was stopped in play, as asked
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
  return fs.readFileSync(file);
}

for (const [name, query, args] of [
  ['level-in-play', '?level=1&bot=win&frames=600&steps=4', ['--level', '1', '--bot', 'win', '--frames', '600']],
  ['result-screen', '?level=1&bot=win&steps=4', ['--level', '1', '--bot', 'win']],
]) {
  test(`the ${name} picture matches the native one`, {timeout: 600000}, async () => {
    const context = await browser.newContext(desktopShape);
    try {
      const run = await open(context, query);
      await finish(run, 540000);
      const web = await run.page.locator('#canvas').screenshot();
      fs.writeFileSync(path.join(artefacts, `${name}-web.png`), web);
      const native = nativePicture(name, args);
      const figures = await comparePictures(run.page, web, native);
      console.log(`${name}: ${JSON.stringify(figures)}`);
      assert.ok(!figures.sizes, `sizes differ: ${figures.sizes}`);
      assert.ok(figures.spread > 20, `the picture is blank (spread ${figures.spread})`);
      assert.ok(figures.difference < 12, `the pictures differ by ${figures.difference} on average`);
    } finally {
      await context.close();
    }
  });
}
