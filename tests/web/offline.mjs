// The page as an installed web app, in headless Chromium: it shows its loading screen, its
// service worker takes the page over, a touch starts the sound, the page opens again with the
// network gone, and a new build of the page replaces the old one's files.
//
//   node tests/web/offline.mjs [--build DIR]
//
// The page is served from a copy of the build folder (a new build is made by changing that copy).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { firstFrame as drawn, launch, requireSite, serveSite, touch, waitFor, watchProblems } from './harness.mjs';

const built = requireSite('offline');
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'versario-offline-'));
const packs = fs.readdirSync(built).filter((f) => /\.pack(\.gz)?$/.test(f));
for (const f of ['index.html', 'sw.js', 'versario.js', 'versario.js.gz', 'versario.wasm', 'versario.wasm.gz', 'manifest.webmanifest', ...packs])
  fs.copyFileSync(path.join(built, f), path.join(site, f));
fs.cpSync(path.join(built, 'icons'), path.join(site, 'icons'), {recursive: true});

// What the server sent in full, and what it answered "unchanged".
const served = [], unchanged = [];
const server = await serveSite(site, (name) => served.push(name), (name) => unchanged.push(name));
const url = server.url;
let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const browser = await launch();
const page = await browser.newPage();
const problems = watchProblems(page);
try {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  // Headless Chromium lets any page play sound; a phone's browser keeps an audio context
  // suspended until a touch and starts it only from within one. The page gets that rule here.
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) { super(options); super.suspend(); }
      resume() {
        return navigator.userActivation.isActive ? super.resume()
                                                 : Promise.reject(new DOMException('no touch yet', 'NotAllowedError'));
      }
    };
  });
  const firstFrame = () => drawn(page);

  // The loading screen: a bar that fills while the game data comes, gone once the game draws.
  await page.goto(url);
  await page.waitForFunction(() => {
    const fill = document.getElementById('loading-fill');
    return fill && parseFloat(fill.style.width) > 0;
  }, {timeout: 30000}).then(() => check(true, 'the loading bar fills while the game downloads'),
                            () => check(false, 'the loading bar fills while the game downloads'));
  await firstFrame();
  await page.waitForFunction(() => !document.getElementById('loading'), {timeout: 5000})
    .then(() => check(true, 'the loading screen goes once the game has drawn'),
          () => check(false, 'the loading screen goes once the game has drawn'));

  // The manifest: installable, full screen, portrait, the game's colours and its icons.
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  check(manifest.display === 'fullscreen' && manifest.orientation === 'portrait' &&
        manifest.theme_color === '#11131b' && manifest.background_color === '#11131b',
        'the manifest asks for a full-screen portrait app in the game\'s colours');
  const sizes = manifest.icons.map(i => `${i.sizes}/${i.purpose || 'any'}`);
  check(['192x192/any', '512x512/any', '512x512/maskable'].every(s => sizes.includes(s)),
        `the manifest has the 192, 512 and maskable icons (${sizes.join(', ')})`);
  for (const icon of manifest.icons) {
    const r = await page.evaluate(async src => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight}`;
    }, icon.src).catch(e => e.message);
    check(r === icon.sizes, `${icon.src} is a ${icon.sizes} picture (${r})`);
  }

  // The sound: SDL's audio context is suspended until the player touches the screen.
  const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                               Module.SDL2.audioContext.state);
  check(await audioState() === 'suspended', `before a touch the sound waits (${await audioState()})`);
  await touch(page, '#play');
  await waitFor(page, 'the sound', () => Module.SDL2.audioContext.state === 'running', undefined, 5000).catch(() => {});
  check(await audioState() === 'running', `after a touch the sound runs (${await audioState()})`);

  // The service worker: active, in control, and holding every file of the page.
  await waitFor(page, 'the service worker', () => navigator.serviceWorker.controller &&
                navigator.serviceWorker.controller.state === 'activated').catch(() => {});
  if (!await page.evaluate(() => !!navigator.serviceWorker.controller)) {
    await page.reload();  // a browser that does not claim the page at once takes it on the next load
    await firstFrame();
  }
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker controls the page');
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const out = {};
    for (const n of names) out[n] = (await (await caches.open(n)).keys()).map(r => new URL(r.url).pathname);
    return out;
  });
  const version = /var VERSION = '([^']+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
  const files = cached[`versario-${version}`] || [];
  // The page at 390x844 and pixel ratio 3 draws the @3 pictures: the cache holds those, and no other set's.
  // Chromium unzips streams: the page fetched the gzipped code and game.pack, and the cache keeps those.
  const ownPacks = ['/versario.js.gz', '/versario.wasm.gz', '/game.pack.gz', '/pictures-3-first.pack', '/pictures-3.pack'];
  check(['/index.html', ...ownPacks, '/manifest.webmanifest',
         '/icons/icon-192.png', '/icons/icon-512.png'].every(f => files.includes(f)) &&
        !files.some(f => /^\/pictures-[124][-.]/.test(f)),
        `the cache of this build holds the page's files, with the pictures of its own scale (${Object.keys(cached).join(', ')})`);
  // Keeping them cost no second download of what the game had just loaded.
  const twice = ownPacks.filter(f => served.filter(n => n === f).length > 1);
  check(twice.length === 0, `the game's files came down once (${twice.join(', ') || 'none twice'})`);

  // Offline: the page opens again from the cache and the game draws.
  await page.setOfflineMode(true);
  served.length = unchanged.length = 0;
  await page.reload();
  const offline = await firstFrame().then(() => true, () => false);
  check(offline, 'with the network gone the page opens again and the game draws its first frame');
  check(served.length + unchanged.length === 0,
        `nothing came from the server while offline (${[...served, ...unchanged].join(', ') || 'nothing'})`);
  if (offline) {
    const scene = await page.evaluate(() => window.versario.scene());
    check(scene.length > 0, `the game runs offline (${scene})`);
  }
  await page.setOfflineMode(false);

  // A new build: its service worker installs a cache of its own and the old cache is dropped.
  const newVersion = version.split('').reverse().join('');
  fs.writeFileSync(path.join(site, 'sw.js'),
                   fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(version, newVersion));
  fs.appendFileSync(path.join(site, 'index.html'), '\n<!-- the next build -->\n');
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
  await waitFor(page, 'the new cache', async v => (await caches.keys()).join() === `versario-${v}`, newVersion,
                60000).catch(() => {});
  const after = await page.evaluate(() => caches.keys());
  check(after.length === 1 && after[0] === `versario-${newVersion}`,
        `a new build replaces the old cache (${after.join(', ')})`);
  await page.reload();
  await firstFrame();
  check((await page.content()).includes('the next build'), 'the next load opens the new build');
} finally {
  await browser.close();
  server.close();
  fs.rmSync(site, {recursive: true, force: true});
}
check(problems.length === 0, `the page reported no errors${problems.length ? `:\n  ${problems.join('\n  ')}` : ''}`);
console.log(failures ? `offline: ${failures} failed` : 'offline: all passed');
process.exit(failures ? 1 : 0);
