// Figures of the web build from one run: level 10's frame time in headless Chromium (SwiftShader)
// beside the native offscreen frame time of the same level at the same size, the time from page
// load to the first splash frame, and the download size raw and gzip-compressed.
//   node bench.mjs WEB_DIR NATIVE_PETRUN
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const [webDir, nativeExe] = process.argv.slice(2);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const size = {width: 540, height: 960};
const warm = 60, measured = 600;  // frames

function nativeSeconds(frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'petrun-bench-'));
  const start = process.hrtime.bigint();
  try {
    execFileSync(nativeExe, ['--headless', '--render', '--screen', `${size.width}x${size.height}`, '--data-dir', data,
                             '--level', '10', '--bot', 'win', '--frames', String(frames)], {stdio: 'ignore'});
  } catch (error) {
    if (error.status !== 3) throw error;  // stopped in play after the frames, as asked
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
  return Number(process.hrtime.bigint() - start) / 1e9;
}

const server = spawn('python3', [path.join(root, 'scripts/serve_web.py'), webDir, '127.0.0.1', '0'],
                     {stdio: ['ignore', 'pipe', 'inherit']});
const base = await new Promise((resolve) => server.stdout.on('data', (c) => {
  const m = /http:\/\/[0-9.]+:\d+\//.exec(String(c));
  if (m) resolve(m[0]);
}));
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const browser = await chromium.launch(
    {executablePath, args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
try {
  // Page load to the first frame of the splash, on a first visit.
  let context = await browser.newContext({viewport: size});
  let page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, null, {timeout: 60000});
  const firstFrame = await page.evaluate(() => window.Module.firstFrameAt);
  await context.close();

  // Level 10 played by the bot, every frame drawn.
  context = await browser.newContext({viewport: size});
  page = await context.newPage();
  await page.goto(`${base}?level=10&bot=win&frames=${warm + measured}`);
  await page.waitForFunction(() => window.Module && window.Module.finishedStatus !== undefined, null,
                             {timeout: 900000, polling: 1000});
  const frames = await page.evaluate(() => window.Module.frameMilliseconds);
  await context.close();
  const steady = frames.slice(warm);
  const webMs = steady.reduce((a, b) => a + b, 0) / steady.length;

  const nativeMs = (nativeSeconds(warm + measured) - nativeSeconds(warm)) / measured * 1000;

  let raw = 0, gz = 0;
  for (const f of ['index.html', 'petrun.js', 'petrun.wasm', 'petrun.data']) {
    const bytes = fs.readFileSync(path.join(webDir, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, {level: 9}).length;
  }
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`level 10 at ${size.width}x${size.height}: browser ${webMs.toFixed(2)} ms/frame (game's share of each ` +
              `animation frame, ${steady.length} frames), native offscreen ${nativeMs.toFixed(2)} ms/frame, ` +
              `ratio ${(webMs / nativeMs).toFixed(2)} (goal <= 2)`);
  console.log(`page load to the first splash frame: ${(firstFrame / 1000).toFixed(2)} s (goal <= 3 s)`);
  console.log(`download: ${mb(raw)} MB raw, ${mb(gz)} MB gzip (goal <= 12 MB gzip)`);
} finally {
  await browser.close();
  server.kill();
}
