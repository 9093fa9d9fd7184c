// What a phone downloads, from a plain static server that compresses nothing: before the first
// frame the game's code, its fonts and sounds and the first screens' pictures, in the picture set
// the phone draws only; the other pictures of that set after it, and never another set's; at most
// 5,000,000 bytes in all at pixel ratio 2 and 3. PLAY and a new slot tapped at once reach the
// new-career form with no loading bar even while the other pictures are held back; a screen whose
// pictures have not arrived waits under the loading bar.
//
//   node tests/web/download.mjs [--record] [--build DIR]
//
// --record also writes the figures into bench/README.md: the bytes, and on a link throttled to
// 10 Mbit/s the first frame, the new-career form after PLAY and a slot tapped at once, every
// picture in, and the longest task with the CPU throttled 4x.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { firstFrame, launch, requireSite, root, serveSite, waitFor, watchProblems } from './harness.mjs';

const record = process.argv.slice(2).includes('--record');
const site = requireSite('download');
const BUDGET = 5e6;

let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const MB = (n) => `${(n / 1e6).toFixed(2)} MB`;
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
const sum = (files) => files.reduce((s, f) => s + f.bytes, 0);

// Every file the server sends: when (ms since the epoch) and how many bytes.
const sent = [];
const server = await serveSite(site, (name, bytes) => sent.push({ name, bytes, at: Date.now() }));
const browser = await launch();

// In the page, from its start: whether the loading bar's cover ever showed, and the tasks that
// held the main thread over 50 ms (the browser's long tasks).
function watchPage() {
  window.coverShown = false;
  window.longTasks = [];
  try {
    new PerformanceObserver((list) => list.getEntries().forEach((e) => window.longTasks.push(e.duration)))
      .observe({ type: 'longtask', buffered: true });
  } catch (e) { /* no long tasks in this browser */ }
  document.addEventListener('DOMContentLoaded', () => {
    const cover = document.getElementById('waiting');
    new MutationObserver(() => { if (cover.classList.contains('shown')) window.coverShown = true; })
      .observe(cover, { attributes: true, attributeFilter: ['class'] });
  });
}

async function tap(page, target, problems) {
  const at = await waitFor(page, target, (t) => window.versario.find(t), target, 60000, problems);
  await page.touchscreen.tap(at.x + at.w / 2, at.y + at.h / 2);
}
const scene = (page, name, problems) =>
  waitFor(page, `the scene ${name}`, (n) => window.versario.scene() === n, name, 60000, problems);

// A cold visit on a fresh profile. throttle: 10 Mbit/s and 40 ms; cpu: the main thread 4x slower;
// hold: a request the page waits on until the promise given resolves; career: PLAY and a new slot
// tapped at once after the first frame. Returns what came before the first frame and in all
// (once the service worker has kept the page), and the times from the navigation's start.
async function visit(phone, { throttle = false, cpu = 1, hold = null, career = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = watchProblems(page);
  await page.setViewport({ ...phone, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(watchPage);
  const cdp = await page.createCDPSession();
  if (throttle) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8,
    });
  }
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (hold) {
    await page.setRequestInterception(true);
    page.on('request', (req) => (hold.test(req.url()) ? hold.until.then(() => req.continue()) : req.continue()));
  }
  sent.length = 0;
  await page.goto(server.url);
  await firstFrame(page, 300000);
  const [origin, firstAt, set] = await page.evaluate(() => [performance.timeOrigin, window.versario.firstFrameAt,
                                                            window.versarioPacks.scale()]);
  const before = sent.filter((f) => f.at <= origin + firstAt);
  const v = { page, problems, firstAt, set, before, bytesBefore: sum(before) };
  if (career) {
    await tap(page, '#play', problems);
    await scene(page, 'menu', problems);
    await tap(page, '#slot-1', problems);
    await scene(page, 'newgame', problems);
    await waitFor(page, 'the form', () => window.versario.find('#start'), undefined, 60000, problems);
    v.formAt = await page.evaluate(() => performance.now());
    // A few frames more: a cover would have come by then.
    await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
    v.formCovered = await page.evaluate(() => window.coverShown);
  }
  if (hold) return { ...v, context };
  await waitFor(page, 'the rest of the pictures', () => window.versarioPacks.picturesArrived(), undefined, 300000, problems);
  v.readyAt = await page.evaluate(() => performance.now());
  // The service worker has kept every file of the page once it is active (asking again for what
  // the page has).
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  v.longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
  v.all = [...sent];
  v.bytesAll = sum(v.all);
  v.after = v.all.filter((f) => f.at > origin + firstAt);
  await context.close();
  return v;
}

const phones = [
  { label: '390x844 @3', phone: { width: 390, height: 844, deviceScaleFactor: 3 }, set: 3 },
  { label: '360x800 @2', phone: { width: 360, height: 800, deviceScaleFactor: 2 }, set: 2 },
];
const figures = [];
try {
  for (const { label, phone, set } of phones) {
    const v = await visit(phone);
    const names = (list) => list.map((f) => f.name);
    const otherSet = v.all.filter((f) => /^\/pictures-\d/.test(f.name) && !f.name.startsWith(`/pictures-${set}`));
    check(v.set === set, `${label} draws the @${set} pictures (${v.set})`);
    check(otherSet.length === 0, `${label} downloads no other set's pictures (${names(otherSet).join(', ') || 'none'})`);
    check(names(v.before).includes(`/pictures-${set}-first.pack`) && names(v.after).includes(`/pictures-${set}.pack`),
          `${label}: the first screens' pictures before the first frame, the others after it`);
    check(v.bytesAll <= BUDGET, `${label} receives at most ${MB(BUDGET)} in all (${MB(v.bytesAll)})`);
    check(v.problems.length === 0, `${label}: no page errors${v.problems.length ? `: ${v.problems[0]}` : ''}`);
    console.log(`download: ${label}: ${MB(v.bytesBefore)} before the first frame in ${v.before.length} files ` +
                `(${v.before.map((f) => `${f.name.slice(1)} ${MB(f.bytes)}`).join(', ')}), ${MB(v.bytesAll)} in all ` +
                `(after it: ${v.after.map((f) => `${f.name.slice(1)} ${MB(f.bytes)}`).join(', ')})`);
    figures.push({ label, phone, ...v });
  }

  // The other pictures held back: PLAY and a new slot tapped at once reach the new-career form
  // without the loading bar; a screen that needs one of them (the saves screen) waits under it,
  // and shows once they come.
  {
    const never = Object.assign(/\/pictures-3\.pack$/, { until: new Promise(() => {}) });
    const v = await visit(phones[0].phone, { hold: never, career: true });
    check(!v.formCovered && v.problems.length === 0,
          'PLAY and a new slot tapped at once show the new-career form with no loading bar, the other pictures ' +
          `still on their way${v.problems.length ? `: ${v.problems[0]}` : ''}`);
    await v.context.close();
  }
  {
    let release;
    const until = new Promise((r) => { release = r; });
    const v = await visit(phones[0].phone, { hold: Object.assign(/\/pictures-3\.pack$/, { until }) });
    const { page, problems } = v;
    await tap(page, '#play', problems);
    await scene(page, 'menu', problems);
    await tap(page, '#saves', problems);
    const covered = () => document.getElementById('waiting').classList.contains('shown');
    const waited = await waitFor(page, 'the cover', covered, undefined, 10000, problems).then(() => true, () => false);
    const text = await page.evaluate(() => document.querySelector('#waiting .text').textContent);
    check(waited && text === 'Loading the pictures…', `the saves screen waits for its pictures under the loading bar ("${text}")`);
    release();
    await waitFor(page, 'the cover to go', () => !document.getElementById('waiting').classList.contains('shown'),
                  undefined, 30000, problems).then(() => check(true, 'the cover goes once the pictures have come'),
                                                   () => check(false, 'the cover goes once the pictures have come'));
    check(problems.length === 0, `no page errors while waiting${problems.length ? `: ${problems[0]}` : ''}`);
    await v.context.close();
  }

  // On a phone's link, 10 Mbit/s and 40 ms: the first frame, the form after PLAY and a slot
  // tapped at once, every picture in; and with the CPU throttled 4x, the longest task.
  for (const f of figures) {
    const slow = await visit(f.phone, { throttle: true, career: true });
    const cpu = await visit(f.phone, { throttle: true, cpu: 4, career: true });
    check(!slow.formCovered && !cpu.formCovered, `${f.label} over 10 Mbit/s: the new-career form came with no loading bar`);
    Object.assign(f, { slow, cpu });
    console.log(`download: ${f.label} over 10 Mbit/s: the first frame after ${seconds(slow.firstAt)}, the new-career ` +
                `form ${seconds(slow.formAt - slow.firstAt)} after it, every picture in after ${seconds(slow.readyAt)}; ` +
                `CPU 4x: the first frame after ${seconds(cpu.firstAt)}, the longest task ${cpu.longest.toFixed(0)} ms`);
  }

  if (record) {
    const file = path.join(root, 'bench/README.md');
    const begin = '<!-- download figures: written by tests/web/download.mjs --record -->';
    const end = '<!-- end of download figures -->';
    const rows = figures.map((f) => `| ${f.label} | ${MB(f.bytesBefore)} in ${f.before.length} files | ` +
                                    `${MB(f.bytesAll)} in ${f.all.length} files | ${seconds(f.slow.firstAt)} | ` +
                                    `${seconds(f.slow.formAt - f.slow.firstAt)} | ${seconds(f.slow.readyAt)} | ` +
                                    `${seconds(f.cpu.firstAt)} | ${f.cpu.longest.toFixed(0)} ms |`);
    const block = [
      begin,
      `Measured by \`node tests/web/download.mjs --record\` on ${new Date().toISOString().slice(0, 10)}, each a cold visit`,
      `on a fresh profile, from the tests' plain static server (no compression), ${os.cpus().length} cores, load`,
      `${os.loadavg()[0].toFixed(1)}. The times are from the navigation's start, on a link throttled to 10 Mbit/s with`,
      `40 ms of latency (Chromium's network emulation); "form" is the new-career form after PLAY and a new`,
      `slot tapped at once (from the first frame), "ready" every picture of the set in; the last two`,
      `columns with the CPU throttled 4x as well, the longest task over the whole visit (the download,`,
      `the start and the taps).`,
      '',
      '| phone (CSS pixels @ pixel ratio) | before the first frame | in all | first frame | form | ready | first frame, CPU 4x | longest task, CPU 4x |',
      '|---|---|---|---|---|---|---|---|',
      ...rows,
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
