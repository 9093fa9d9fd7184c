// The cover picker in headless Chromium, by touch: a new career records a single, and its cover
// is chosen through the browser's file chooser. A file that only pretends to be a picture is
// refused with the game's alert, a closed file window closes the game's chooser too, the game's
// chooser offers the file window again, and a JPEG chosen there becomes the cover; a photo stored
// sideways as a phone camera keeps it (EXIF orientation 6) makes an upright cover.
//
//   node tests/web/photo.mjs [--build DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { firstFrame, launch, requireSite, screenText, serveSite, sleep, touch, watchProblems } from './harness.mjs';

const site = requireSite('photo');
const server = await serveSite(site);
let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'versario-photo-'));
// A text file named like a picture, and a real JPEG (drawn by the browser, below).
const notes = path.join(work, 'notes.jpg');
fs.writeFileSync(notes, 'a shopping list, not a picture');
const photo = path.join(work, 'sunset.jpg');
const sideways = path.join(work, 'sideways.jpg');

// The JPEG with a camera's "Exif" APP1 put right after its start, saying its pixels are stored
// turned a quarter (orientation 6: turned clockwise to stand upright).
function withOrientation(jpeg, orientation) {
  const tiff = Buffer.from([0x49, 0x49, 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                            orientation, 0, 0, 0, 0, 0, 0, 0]);
  const app1 = Buffer.concat([Buffer.from('Exif\0\0', 'binary'), tiff]);
  const length = Buffer.from([(app1.length + 2) >> 8, (app1.length + 2) & 255]);
  return Buffer.concat([jpeg.subarray(0, 2), Buffer.from([0xff, 0xe1]), length, app1, jpeg.subarray(2)]);
}

const browser = await launch();
const page = await browser.newPage();
const problems = watchProblems(page);
const dump = () => screenText(page);
// A finger on a control, and the time the game takes to answer it.
async function tap(target, settle = 500) {
  await touch(page, target);
  await sleep(settle);
}
async function until(test, ms = 5000) {
  for (let t = 0; t < ms; t += 100) {
    if (test(await dump())) return true;
    await sleep(100);
  }
  return false;
}
// Opens the cover picker for the single; the browser's file chooser it opens at once.
async function pickCover() {
  await tap('#edit');
  await tap('#choose-cover');
  const chooser = page.waitForFileChooser({timeout: 5000});
  await tap('Untitled', 300);
  return chooser;
}

try {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(server.url);
  await firstFrame(page);
  // A wide sunset, 400 x 200, as a JPEG.
  const jpeg = await page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 400;
    c.height = 200;
    const g = c.getContext('2d');
    const sky = g.createLinearGradient(0, 0, 0, 200);
    sky.addColorStop(0, '#ff7a3d');
    sky.addColorStop(1, '#6a2c91');
    g.fillStyle = sky;
    g.fillRect(0, 0, 400, 200);
    g.fillStyle = '#ffd35c';
    g.beginPath();
    g.arc(200, 130, 50, 0, 2 * Math.PI);
    g.fill();
    return c.toDataURL('image/jpeg', 0.9).split(',')[1];
  });
  fs.writeFileSync(photo, Buffer.from(jpeg, 'base64'));
  // Stored 400 x 200 with red on the left and blue on the right: upright, red over blue.
  const stored = await page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 400;
    c.height = 200;
    const g = c.getContext('2d');
    g.fillStyle = '#e01e1e';
    g.fillRect(0, 0, 200, 200);
    g.fillStyle = '#1e1ee0';
    g.fillRect(200, 0, 200, 200);
    return c.toDataURL('image/jpeg', 0.95).split(',')[1];
  });
  fs.writeFileSync(sideways, withOrientation(Buffer.from(stored, 'base64'), 6));
  for (const t of ['#play', '#slot-1', '#start', '#continue', '#accept']) await tap(t, 700);
  await tap('#tab-third');
  await tap('CREATE');
  await tap('SONG');
  await tap('#accept', 800);

  // Not a picture: refused with the game's own alert, nothing written.
  let chooser = await pickCover();
  check(!!chooser, 'the cover picker opens the browser\'s file chooser at once');
  await chooser.accept([notes]);
  check(await until(d => d.includes('NOT A PICTURE')), 'a text file named .jpg is refused: NOT A PICTURE');
  check(!(await page.evaluate(() => FS.readdir('/save'))).some(f => f.endsWith('.jpg')), 'and no cover is written');
  await tap('OK', 900);

  // A closed file window closes the game's chooser as well.
  chooser = await pickCover();
  await chooser.cancel();
  check(await until(d => !d.includes('CHOOSE A PHOTO')), 'closing the file window closes the chooser');

  // The game's chooser in the browser: the file window's button, no folder, no dropping.
  chooser = await pickCover();
  const shown = await dump();
  check(shown.includes('#choose-file CHOOSE A FILE'), 'the chooser offers CHOOSE A FILE');
  check(!shown.includes('drop a picture') && !shown.includes('No pictures folder'),
        'and says nothing of dropping files or of a pictures folder');
  await page.screenshot({path: path.join(work, 'chooser.png')});
  // The file window left open behind it, the button opens it again, and the JPEG is chosen there.
  const again = page.waitForFileChooser({timeout: 5000});
  await tap('#choose-file', 300);
  const second = await again.catch(() => null);
  check(!!second, 'CHOOSE A FILE opens the file window again');
  if (second) await second.accept([photo]);
  else await (await page.evaluateHandle(() => window.versario.fileInput)).uploadFile(photo);
  check(await until(d => !d.includes('CHOOSE A PHOTO')), 'the chosen picture closes the chooser');
  const cover = await page.evaluate(async () => {
    const name = FS.readdir('/save').find(f => /^single\d+\.jpg$/.test(f));
    if (!name) return null;
    const bitmap = await createImageBitmap(new Blob([FS.readFile('/save/' + name)], {type: 'image/jpeg'}));
    return `${name} ${bitmap.width}x${bitmap.height}`;
  });
  check(/^single\d+\.jpg 512x512$/.test(cover || ''), `the JPEG becomes the single's 512 x 512 cover (${cover})`);

  // A photo stored sideways becomes an upright cover: red at the top, blue at the bottom.
  chooser = await pickCover();
  await chooser.accept([sideways]);
  check(await until(d => !d.includes('CHOOSE A PHOTO')), 'the sideways photo closes the chooser');
  await sleep(300);
  const upright = await page.evaluate(async () => {
    const name = FS.readdir('/save').find(f => /^single\d+\.jpg$/.test(f));
    const bitmap = await createImageBitmap(new Blob([FS.readFile('/save/' + name)], {type: 'image/jpeg'}));
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
    return {top: at(256, 128), bottom: at(256, 384)};
  });
  const reddish = ([r, g, b]) => r > 180 && g < 80 && b < 80, bluish = ([r, g, b]) => b > 180 && r < 80 && g < 80;
  check(reddish(upright.top) && bluish(upright.bottom),
        `a photo stored sideways (EXIF orientation 6) makes an upright cover (top ${upright.top}, bottom ${upright.bottom})`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
check(problems.length === 0, `the page reported no errors${problems.length ? `:\n  ${problems.join('\n  ')}` : ''}`);
console.log(failures ? `photo: ${failures} failed` : 'photo: all passed');
process.exit(failures ? 1 : 0);
