// Plays the WebAssembly page in headless Chromium the way a phone does, by touch: from the
// welcome screen through a new career to the third week, then reloads the page and finds the
// career where it was. The same run measures the start-up, the page's download size and the
// frame time in the browser.
//
//   node tests/web/play.mjs [--record] [--build DIR]
//
// --record also writes the home hub's screenshot to docs/web-home.png and the figures into
// bench/README.md. CHROMIUM names the browser when it is not /usr/bin/chromium or on the PATH.
// Plain ES modules for Debian's node 18.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  launch, root, screenText as shownOn, serveSite, siteDir, sleep as pause, waitFor as waitOn, watchProblems,
} from './harness.mjs';

const record = process.argv.slice(2).includes('--record');
const site = siteDir();
const stageName = 'Lil Kasia 3000';
const timeoutMs = 30000;

// What the first load fetched: path -> bytes (each file once).
const fetched = new Map();
let counting = true;

const problems = [];
let page;

const screenText = () => shownOn(page);

async function fail(message) {
  const scene = await page.evaluate(() => window.versario && window.versario.scene && window.versario.scene()).catch(() => '');
  const err = new Error(`${message}\nscene: ${scene}\nthe screen showed:\n${await screenText()}`);
  err.shown = true;
  throw err;
}

// Polls the page until fn(arg) gives something true, and returns it; a failure says the scene too.
async function waitFor(what, fn, arg, ms = timeoutMs) {
  try {
    return await waitOn(page, what, fn, arg, ms, problems);
  } catch (e) {
    if (!e.reason) throw e;
    return fail(e.reason);
  }
}

const waitScene = (name) => waitFor(`the screen "${name}"`, (n) => window.versario.scene() === n, name);
const waitText = (text) => waitFor(`"${text}" on the screen`, (t) => window.versario.dump().split('\n').includes(t), text);

// Two of the game's frames, so that what was just sent has been read and drawn.
async function frames(n = 2) {
  const start = await page.evaluate(() => window.versario.frameCount || 0);
  await waitFor(`${n} frames`, (s) => (window.versario.frameCount || 0) >= s, start + n);
}

// A finger on the middle of the control the target names ("#id" or a visible text). With a
// check, the finger comes again, as a player's would, while the check stays false: a touch
// during a screen's entrance is not taken.
async function tap(target, what, check, arg) {
  for (let tries = 1; ; ++tries) {
    const box = await waitFor(`${target} to tap`, (t) => window.versario.find(t), target);
    await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
    await frames();
    if (!check) return;
    try {
      await waitFor(what, check, arg, 1500);
      return;
    } catch (e) {
      if (tries === 5 || problems.length) throw e;
    }
  }
}
const tapTo = (target, name) => tap(target, `the screen "${name}"`, (n) => window.versario.scene() === n, name);

// A finger drawn across the page from one point to another over about ms milliseconds.
async function swipe(x, fromY, toY, ms) {
  const steps = Math.max(2, Math.round(ms / 16));
  await page.touchscreen.touchStart(x, fromY);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(x, fromY + ((toY - fromY) * i) / steps);
    await pause(16);
  }
  await page.touchscreen.touchEnd();
}

// What a text field holds, from the dump: a field's lines are "#id LABEL" and, when it holds
// something, "#id TEXT" after it.
function fieldIn(dump, id) {
  const lines = dump.split('\n').filter((l) => l.startsWith(`#${id} `));
  if (!lines.length) return undefined;
  return lines.length > 1 ? lines[1].slice(id.length + 2) : '';
}
async function fieldText(id) {
  const text = fieldIn(await screenText(), id);
  if (text === undefined) await fail(`no field #${id} on the screen`);
  return text;
}
async function waitField(id, want, why) {
  const until = Date.now() + 5000;
  while (fieldIn(await screenText(), id) !== want) {
    if (Date.now() > until) await fail(why);
    await pause(50);
  }
}

// Remembers every scene the page shows on each animation frame, to see that a screen was left.
async function watchScenes() {
  await page.evaluate(() => {
    const seen = (window.versarioSeen = []);
    const look = () => {
      if (window.versarioSeen !== seen) return;
      const s = window.versario.scene();
      if (seen[seen.length - 1] !== s) seen.push(s);
      requestAnimationFrame(look);
    };
    look();
  });
}

async function nextWeek() {
  const savesBefore = await page.evaluate(() => window.versario.saves || 0);
  await watchScenes();
  await tap('#next-week', 'the next-week screen', () => window.versarioSeen.some((s) => s !== 'home'));
  await waitScene('home');
  // The next-week screen may show the game's own advertisement first: closed as a player does.
  const ad = await waitFor('the home hub or an advertisement',
    () => (window.versario.find('#ad-close') && 'ad') || (window.versario.find('#next-week') && 'home'));
  if (ad === 'ad') {
    await tap('#ad-close', 'the advertisement to close', () => !window.versario.find('#ad-close'));
  }
  return savesBefore;
}

// The week's commit has reached IndexedDB: a copy finished after it and none is running.
async function waitSaved(savesBefore) {
  await waitFor('the save to reach the browser storage',
    (n) => (window.versario.saves || 0) > n && !window.versario.syncing, savesBefore);
  await frames(4);
  await waitFor('the browser storage to be up to date', () => !window.versario.syncing);
}

// --- figures ------------------------------------------------------------------------------------
function quantile(sorted, q) {
  if (!sorted.length) return NaN;
  const i = Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1));
  return sorted[i];
}

// The game's own work per frame over about ms milliseconds, while act() runs.
async function frameTimes(ms, act) {
  const start = await page.evaluate(() => window.versario.frameCount);
  const t0 = Date.now();
  if (act) while (Date.now() - t0 < ms) await act();
  else await pause(ms);
  const [end, all] = await page.evaluate(() => [window.versario.frameCount, window.versario.frames.slice()]);
  const took = all.slice(-Math.min(all.length, end - start)).sort((a, b) => a - b);
  const seconds = (Date.now() - t0) / 1000;
  return { n: took.length, median: quantile(took, 0.5), p95: quantile(took, 0.95), seconds, fps: took.length / seconds };
}

const kB = (n) => `${(n / 1024).toFixed(n < 10240 ? 1 : 0)} kB`;
const MB = (n) => `${(n / 1048576).toFixed(2)} MB`;
const msText = (n) => `${n.toFixed(1)} ms`;

function recordFigures(f) {
  const file = path.join(root, 'bench/README.md');
  const begin = '<!-- browser figures: written by tests/web/play.mjs --record -->';
  const end = '<!-- end of browser figures -->';
  const rows = f.files.map((x) => `| \`${x.name}\` | ${kB(x.bytes)} | ${kB(x.gzip)} |`).join('\n');
  const block = [
    begin,
    `Measured by \`node tests/web/play.mjs --record\` (the browser test that \`scripts/test.sh\` runs) on ${f.date}:`,
    `${f.cores} cores (\`nproc\`, load average ${f.load.toFixed(1)}), ${f.browser} headless with SwiftShader (software drawing, no GPU), a phone's page of 390x844 CSS`,
    'pixels at device pixel ratio 3 (a 1170x2532 canvas).',
    '',
    '| figure | value |',
    '|---|---|',
    `| start-up: navigation start to the game's first frame, the page served from 127.0.0.1 | ${(f.startup / 1000).toFixed(2)} s |`,
    `| start-up again after a reload (the page from its offline copy) | ${(f.startupAgain / 1000).toFixed(2)} s |`,
    `| download: every file the page loads, each once | ${MB(f.total)} (${MB(f.totalGzip)} gzipped) |`,
    `| frame time on the home hub, median / 95th percentile | ${msText(f.home.median)} / ${msText(f.home.p95)} (${f.home.fps.toFixed(0)} frames a second) |`,
    `| frame time while the vehicles list is swiped by touch, median / 95th percentile | ${msText(f.swipe.median)} / ${msText(f.swipe.p95)} (${f.swipe.fps.toFixed(0)} frames a second) |`,
    '',
    'The frame time is the game\'s own work in a frame (events, the clock, drawing, handing the picture to the',
    'browser), as the page records it. The page draws on every second animation frame, 30 a second on a 60 Hz',
    Math.min(f.home.fps, f.swipe.fps) >= 28
      ? 'screen, as here.'
      : 'screen; headless Chromium drawing in software on a busy machine gave it fewer, hence the rates above.',
    '',
    '| file | bytes | gzipped |',
    '|---|---|---|',
    rows,
    end,
  ].join('\n');
  let text = fs.readFileSync(file, 'utf8');
  const a = text.indexOf(begin), b = text.indexOf(end);
  if (a >= 0 && b > a) text = text.slice(0, a) + block + text.slice(b + end.length);
  else text = text.trimEnd() + '\n\n## In the browser\n\n' + block + '\n';
  fs.writeFileSync(file, text);
}

// --- the play -----------------------------------------------------------------------------------
async function play(browser, url) {
  page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  watchProblems(page, problems);

  await page.goto(url);
  await waitFor('the first frame', () => window.versario && window.versario.firstFrameAt, undefined, 120000);
  const startup = await page.evaluate(() => window.versario.firstFrameAt);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  if (canvas[0] !== 1170 || canvas[1] !== 2532) await fail(`the canvas is ${canvas[0]}x${canvas[1]}, not 1170x2532`);
  await waitScene('welcomeScreen');
  // Everything the page loads, the offline copy its service worker keeps included.
  await page.evaluate(() => navigator.serviceWorker && Promise.race([
    navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 30000))]));
  counting = false;

  // A new career in the first slot.
  await tapTo('#play', 'menu');
  await tapTo('#slot-1', 'newgame');
  const before = await fieldText('nickname');
  if (!before) await fail('the stage name field has no text to start from');
  await tap('#nickname');
  for (let i = 0; i < [...before].length; ++i) await page.keyboard.press('Backspace');
  await waitField('nickname', '', 'the stage name field did not empty under the backspace key');
  await page.keyboard.type(stageName, { delay: 20 });
  await waitField('nickname', stageName, `the stage name field does not show "${stageName}" after typing it`);
  await tapTo('#start', 'hello');
  await tapTo('#continue', 'look');
  await tapTo('#accept', 'home');
  await waitText(stageName);

  // On to the third week.
  await nextWeek();
  const savesBefore = await nextWeek();
  await waitText(stageName);
  await waitSaved(savesBefore);
  await frames(15);  // the hub's own entrance has settled
  const home = await screenText();

  if (record) {
    await page.screenshot({ path: path.join(root, 'docs/web-home.png') });
    console.log('play: wrote docs/web-home.png');
  }
  const homeFrames = await frameTimes(3000);

  // A long list swiped up and down by a finger: the vehicles on sale.
  await tapTo('#tab-studio', 'studio');
  await tapTo('#vehicles', 'vehicles');
  const firstRow = (await screenText()).split('\n')[1];
  const swipeFrames = await frameTimes(3000, async () => {
    await swipe(195, 640, 200, 300);
    await swipe(195, 200, 640, 300);
  });
  await swipe(195, 700, 150, 200);
  await frames(10);
  if ((await screenText()).split('\n')[1] === firstRow) await fail('the vehicles list did not move under a swipe');
  await tapTo('#back', 'studio');
  await tapTo('#tab-home', 'home');
  await waitFor('the browser storage to be up to date', () => !window.versario.syncing);

  // The page again: the career is where it was, with the same home hub.
  await page.reload();
  const startupAgain = await waitFor('the first frame after the reload',
    () => window.versario && window.versario.firstFrameAt, undefined, 120000);
  await waitScene('welcomeScreen');
  await tapTo('#play', 'menu');
  await waitText(`#slot-1 ${stageName}`);
  await tapTo('#slot-1', 'home');
  await frames(15);
  const again = await screenText();
  if (again !== home) {
    await fail(`the home hub after the reload differs from the one before it, which was:\n${home}\n-- and is now`);
  }
  if (problems.length) await fail(problems[0]);
  return { startup, startupAgain, home: homeFrames, swipe: swipeFrames };
}

async function main() {
  if (!fs.existsSync(path.join(site, 'versario.js'))) {
    console.error(`play: no page in ${site}: build it with scripts/web.sh`);
    return 1;
  }
  const server = await serveSite(site, (name, bytes) => {
    if (counting) fetched.set(name, bytes);
  });
  const url = server.url;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'versario-web-'));
  let browser;
  try {
    browser = await launch({ userDataDir: profile });
    const f = await play(browser, url);
    const files = [...fetched].map(([name, bytes]) => ({
      name: name.replace(/^\//, ''), bytes,
      gzip: zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length,
    })).sort((a, b) => b.bytes - a.bytes);
    const total = files.reduce((s, x) => s + x.bytes, 0), totalGzip = files.reduce((s, x) => s + x.gzip, 0);
    const figures = {
      ...f, files, total, totalGzip,
      cores: os.cpus().length,
      load: os.loadavg()[0],
      browser: (await browser.version()).replace(/^(Headless)?Chrome\//, 'Chromium '),
      date: new Date().toISOString().slice(0, 10),
    };
    console.log(`play: a new career typed and played by touch to the third week, found again after a reload`);
    console.log(`play: start-up to the first frame ${(f.startup / 1000).toFixed(2)} s (${(f.startupAgain / 1000).toFixed(2)} s after a reload); download ${MB(total)} (${MB(totalGzip)} gzipped) in ${files.length} files`);
    console.log(`play: frame time on the home hub ${msText(f.home.median)} median, ${msText(f.home.p95)} 95th percentile (${f.home.n} frames in ${f.home.seconds.toFixed(1)} s)`);
    console.log(`play: frame time while swiping the vehicles list ${msText(f.swipe.median)} median, ${msText(f.swipe.p95)} 95th percentile (${f.swipe.n} frames in ${f.swipe.seconds.toFixed(1)} s)`);
    if (record) {
      recordFigures(figures);
      console.log('play: wrote the figures into bench/README.md');
    }
    return 0;
  } catch (e) {
    console.error(`play: FAILED: ${e.shown ? e.message : e.stack || e}`);
    return 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

process.exitCode = await main();
