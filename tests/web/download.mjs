// What a phone downloads, from a plain static server that compresses nothing: before the first
// frame the game's code, its fonts and sounds and the first screen's pictures, at the scale the
// phone draws only, under 5 MB at pixel ratio 3; the other pictures of that scale after it, and
// never another scale's. A screen whose pictures have not arrived waits under the loading bar.
//
//   node tests/web/download.mjs [--record] [--build DIR]
//
// --record also writes the figures (bytes, and the first frame on a link throttled to 10 Mbit/s)
// into bench/README.md.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { firstFrame, launch, requireSite, root, serveSite, sleep, waitFor, watchProblems } from './harness.mjs';

const record = process.argv.slice(2).includes('--record');
const site = requireSite('download');

let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const MB = (n) => `${(n / 1e6).toFixed(2)} MB`;

// Every file the server sends: when (ms since the epoch) and how many bytes.
const sent = [];
const server = await serveSite(site, (name, bytes) => sent.push({ name, bytes, at: Date.now() }));
const browser = await launch();

// A cold visit on a fresh profile: what came before the first frame, and what after it.
async function visit(phone, throttle) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = watchProblems(page);
  await page.setViewport({ ...phone, isMobile: true, hasTouch: true });
  if (throttle) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8,
    });
  }
  sent.length = 0;
  await page.goto(server.url);
  await firstFrame(page, 300000);
  const [origin, firstAt, scale] = await page.evaluate(() => [performance.timeOrigin, window.versario.firstFrameAt,
                                                              window.versarioPacks.scale()]);
  const before = sent.filter((f) => f.at <= origin + firstAt);
  await waitFor(page, 'the rest of the pictures', () => window.versarioPacks.picturesArrived(), undefined, 120000, problems);
  const after = sent.filter((f) => f.at > origin + firstAt);
  await context.close();
  return { firstAt, scale, before, after, problems, bytes: before.reduce((s, f) => s + f.bytes, 0) };
}

const phones = [
  { label: '390x844 @3', phone: { width: 390, height: 844, deviceScaleFactor: 3 }, scale: 3 },
  { label: '320x568 @2', phone: { width: 320, height: 568, deviceScaleFactor: 2 }, scale: 2 },
];
const figures = [];
try {
  for (const { label, phone, scale } of phones) {
    const v = await visit(phone);
    const names = (list) => list.map((f) => f.name);
    const otherScale = [...v.before, ...v.after].filter((f) => /^\/pictures-\d/.test(f.name) &&
                                                               !f.name.startsWith(`/pictures-${scale}`));
    check(v.scale === scale, `${label} draws the scale ${scale} pictures (${v.scale})`);
    check(otherScale.length === 0, `${label} downloads no other scale's pictures (${names(otherScale).join(', ') || 'none'})`);
    check(names(v.before).includes(`/pictures-${scale}-first.pack`) && names(v.after).includes(`/pictures-${scale}.pack`),
          `${label}: the first screen's pictures before the first frame, the others after it`);
    check(v.problems.length === 0, `${label}: no page errors${v.problems.length ? `: ${v.problems[0]}` : ''}`);
    console.log(`download: ${label}: ${MB(v.bytes)} before the first frame in ${v.before.length} files ` +
                `(${v.before.map((f) => `${f.name.slice(1)} ${MB(f.bytes)}`).join(', ')}), ` +
                `${MB(v.after.reduce((s, f) => s + f.bytes, 0))} after it`);
    figures.push({ label, ...v });
  }
  check(figures[0].bytes < 5e6, `a phone at pixel ratio 3 receives under 5 MB before the first frame (${MB(figures[0].bytes)})`);

  // A screen whose pictures are held back waits under the loading bar, and shows once they come.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = watchProblems(page);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.setRequestInterception(true);
    let release;
    const held = new Promise((r) => { release = r; });
    page.on('request', (req) => {
      if (/\/pictures-2\.pack$/.test(req.url())) held.then(() => req.continue());
      else req.continue();
    });
    await page.goto(server.url);
    await firstFrame(page);
    const covered = () => page.evaluate(() => document.getElementById('waiting').classList.contains('shown'));
    check(!(await covered()), 'the first screen draws without waiting');
    const tap = async (target) => {
      const at = await waitFor(page, target, (t) => window.versario.find(t), target, 30000, problems);
      await page.touchscreen.tap(at.x + at.w / 2, at.y + at.h / 2);
    };
    // The slot menu's pictures came with the first ones; the saves screen's have not.
    await tap('#play');
    await waitFor(page, 'the slot menu', () => window.versario.scene() === 'menu', undefined, 30000, problems);
    check(!(await covered()), 'the slot menu draws without waiting');
    await tap('#saves');
    const waited = await waitFor(page, 'the cover', () => document.getElementById('waiting').classList.contains('shown'),
                                 undefined, 10000, problems).then(() => true, () => false);
    const text = await page.evaluate(() => document.querySelector('#waiting .text').textContent);
    check(waited && text === 'Loading the pictures…', `the next screen waits for its pictures under the loading bar ("${text}")`);
    release();
    await waitFor(page, 'the cover to go', () => !document.getElementById('waiting').classList.contains('shown'),
                  undefined, 30000, problems).then(() => check(true, 'the cover goes once the pictures have come'),
                                                   () => check(false, 'the cover goes once the pictures have come'));
    check(problems.length === 0, `no page errors while waiting${problems.length ? `: ${problems[0]}` : ''}`);
    await context.close();
  }

  // The first frame on a phone's link: 10 Mbit/s, 40 ms.
  const slow = await visit(phones[0].phone, true);
  console.log(`download: 390x844 @3 over 10 Mbit/s: the first frame after ${(slow.firstAt / 1000).toFixed(2)} s`);
  if (record) {
    const file = path.join(root, 'bench/README.md');
    const begin = '<!-- download figures: written by tests/web/download.mjs --record -->';
    const end = '<!-- end of download figures -->';
    const rows = figures.map((f) => `| ${f.label} | ${MB(f.bytes)} in ${f.before.length} files | ` +
                                    `${MB(f.after.reduce((s, x) => s + x.bytes, 0))} |`);
    const block = [
      begin,
      `Measured by \`node tests/web/download.mjs --record\` on ${new Date().toISOString().slice(0, 10)}, a cold visit`,
      'on a fresh profile, from the tests\' plain static server (no compression):',
      '',
      '| phone (CSS pixels @ pixel ratio) | received before the first frame | received after it (the other pictures) |',
      '|---|---|---|',
      ...rows,
      '',
      `On a link throttled to 10 Mbit/s with 40 ms of latency (Chromium's network emulation), 390x844 @3 draws`,
      `its first frame ${(slow.firstAt / 1000).toFixed(2)} s after the navigation starts (${os.cpus().length} cores, load ${os.loadavg()[0].toFixed(1)}).`,
      end,
    ].join('\n');
    let text = fs.readFileSync(file, 'utf8');
    const a = text.indexOf(begin), b = text.indexOf(end);
    if (a >= 0 && b > a) text = text.slice(0, a) + block + text.slice(b + end.length);
    else text = text.trimEnd() + '\n\n## The page\'s download\n\n' + block + '\n';
    fs.writeFileSync(file, text);
    console.log('download: wrote the figures into bench/README.md');
  }
} catch (e) {
  failures++;
  console.error(`download: FAILED: ${e.message}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
}
console.log(failures ? `download: ${failures} failed` : 'download: all passed');
process.exitCode = failures ? 1 : 0;
