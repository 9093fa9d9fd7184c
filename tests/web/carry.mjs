// The saves the player can carry, in headless Chromium: the page asks the browser to keep its
// storage for good with the first commit and says so in options when the browser refuses; the
// saves exported as one file and imported on a fresh profile (from its slot menu, before any
// career) bring back the same careers and covers; a damaged file is refused and changes nothing.
//
//   node tests/web/carry.mjs [--build DIR]
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { firstFrame, launch, requireSite, serveSite, sleep, waitFor, watchProblems } from './harness.mjs';

const site = requireSite('carry');

let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'versario-carry-'));
const server = await serveSite(site);
const browsers = [];

// A fresh profile whose browser refuses to keep the storage for good, counting the requests.
async function freshPage() {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const browser = await launch({ userDataDir: profile });
  browsers.push(browser);
  const page = await browser.newPage();
  const problems = watchProblems(page);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(() => {
    window.versarioPersistAsked = 0;
    if (navigator.storage) {
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => { window.versarioPersistAsked++; return Promise.resolve(false); };
    }
  });
  const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(server.url);
  await firstFrame(page);
  return { page, problems, downloads };
}

const scene = (page) => page.evaluate(() => window.versario.scene());
const shows = (page, text) => page.evaluate((t) => window.versario.dump().split('\n').includes(t), text);
async function tapOn(p, target, want) {
  for (let tries = 0; tries < 10; ++tries) {
    const box = await waitFor(p.page, `${target} to tap`, (t) => window.versario.find(t), target, 30000, p.problems);
    await p.page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
    await sleep(400);
    if (!want || (await scene(p.page)) === want) return;
  }
  throw new Error(`${target} did not lead to ${want} (${await scene(p.page)})`);
}
const alertShown = (p, title) => waitFor(p.page, `the alert ${title}`, (t) => window.versario.dump().split('\n').includes(t),
                                         title, 30000, p.problems);
// The saves in the browser's storage: every file under /save but the lock, with a hash of its bytes.
const saves = (p) => p.page.evaluate(() => {
  const out = {};
  const walk = (dir) => {
    for (const n of FS.readdir(dir)) {
      if (n === '.' || n === '..') continue;
      const f = `${dir}/${n}`;
      if (FS.isDir(FS.stat(f).mode)) walk(f);
      else if (!/versario\.lock$/.test(n)) out[f] = Array.from(FS.readFile(f)).reduce((h, b) => (h * 31 + b) >>> 0, 7);
    }
  };
  walk('/save');
  return out;
});
async function newCareer(p, name) {
  await tapOn(p, '#play', 'menu');
  await tapOn(p, '#slot-1', 'newgame');
  if (name) {
    await tapOn(p, '#nickname');
    for (let i = 0; i < 30; ++i) await p.page.keyboard.press('Backspace');
    await p.page.keyboard.type(name, { delay: 10 });
    await sleep(300);
  }
  await tapOn(p, '#start', 'hello');
  await tapOn(p, '#continue', 'look');
  await tapOn(p, '#accept', 'home');
}
async function importFile(p, file) {
  await tapOn(p, '#import-saves');
  await alertShown(p, 'IMPORT SAVES');
  const chooser = p.page.waitForFileChooser({ timeout: 15000 });
  const yes = await waitFor(p.page, 'IMPORT', () => window.versario.find('IMPORT'), undefined, 10000, p.problems);
  await p.page.touchscreen.tap(yes.x + yes.w / 2, yes.y + yes.h / 2);
  await (await chooser).accept([file]);
}

try {
  // --- the first device: a career with a cover, exported ---------------------------------------
  const a = await freshPage();
  await newCareer(a, 'Kasia Carry');
  const asked = await a.page.evaluate(() => window.versarioPersistAsked);
  check(asked === 1, `the first commit asks the browser to keep the storage for good (asked ${asked} times)`);
  // A single recorded by touch (song 1), and a cover the player chose for it: a JPEG in the
  // documents folder, kept in the browser's storage. Only a cover of a song the saves hold travels.
  await tapOn(a, '#tab-third', 'third');
  await tapOn(a, 'CREATE', 'new');
  await tapOn(a, '#song', 'newsong');
  await tapOn(a, '#accept', 'third');
  await waitFor(a.page, 'the pictures', () => window.versarioPacks.picturesArrived(), undefined, 60000, a.problems);
  await a.page.evaluate(() => {
    FS.writeFile('/save/single1.jpg', FS.readFile('/assets/images/nophoto@2.jpg'));
    window.versario.persist();
  });
  await tapOn(a, '#tab-options', 'options');
  check(await shows(a.page, '#storage-warning This browser may clear your saves: export them'),
        'the options tab says the browser may clear the saves');
  await tapOn(a, '#storage-warning', 'saves');
  check((await a.page.evaluate(() => window.versario.dump())).includes('did not promise'),
        'the saves screen says the browser did not promise to keep them');
  await waitFor(a.page, 'the copy to the storage', () => !window.versario.syncing);
  const before = await saves(a);
  await tapOn(a, '#export-saves');
  await alertShown(a, 'SAVES EXPORTED');
  const exported = await waitFor(a.page, 'the download', (dir) => dir, a.downloads).then(async () => {
    for (let i = 0; i < 100; ++i) {
      const f = fs.readdirSync(a.downloads).filter((n) => n.endsWith('.versario'));
      if (f.length) return path.join(a.downloads, f[0]);
      await sleep(100);
    }
    return null;
  });
  check(!!exported, `the export comes down as one .versario file (${exported && path.basename(exported)})`);

  // --- a fresh profile, with no career yet: the saves screen from the slot menu ---------------
  const b = await freshPage();
  await tapOn(b, '#play', 'menu');
  await tapOn(b, '#saves', 'saves');
  const mine = await saves(b);

  // A damaged file first: refused, nothing changed.
  const damaged = path.join(work, 'damaged.versario');
  const bytes = fs.readFileSync(exported);
  fs.writeFileSync(damaged, bytes.subarray(0, Math.floor(bytes.length / 2)));
  await importFile(b, damaged);
  await alertShown(b, 'NOT A SAVES FILE');
  check(JSON.stringify(await saves(b)) === JSON.stringify(mine), 'a damaged file is refused and the saves are as they were');
  const ok = await waitFor(b.page, 'OK', () => window.versario.find('OK'), undefined, 10000, b.problems);
  await b.page.touchscreen.tap(ok.x + ok.w / 2, ok.y + ok.h / 2);
  await sleep(500);

  // The exported file: the first device's career and cover, the old saves kept aside.
  await importFile(b, exported);
  await alertShown(b, 'SAVES IMPORTED');
  const after = await saves(b);
  check(after['/save/data.db'] !== mine['/save/data.db'] && after['/save/single1.jpg'] === before['/save/single1.jpg'],
        'the imported saves replace these, and the cover is the exported one');
  const kept = Object.keys(after).filter((f) => /^\/save\/saves-before-import-[^/]+\/data\.db$/.test(f));
  check(kept.length === 1 && after[kept[0]] === mine['/save/data.db'], `the replaced saves are kept aside (${kept.join(', ')})`);
  await waitFor(b.page, 'the copy to the storage', () => (window.versario.saves || 0) > 0 && !window.versario.syncing);
  await sleep(500);
  await waitFor(b.page, 'the copy to the storage', () => !window.versario.syncing);
  await b.page.reload();
  await firstFrame(b.page);
  await tapOn(b, '#play', 'menu');
  check(await shows(b.page, '#slot-1 Kasia Carry'), 'after a reload the exported career is in its slot');
  check(a.problems.length + b.problems.length === 0, `no page errors${[...a.problems, ...b.problems].slice(0, 1).map((x) => `: ${x}`).join('')}`);
} catch (e) {
  failures++;
  console.error(`carry: FAILED: ${e.message}`);
} finally {
  for (const b of browsers) await b.close().catch(() => {});
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures ? `carry: ${failures} failed` : 'carry: all passed');
process.exitCode = failures ? 1 : 0;
