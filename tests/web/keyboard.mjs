// Typing into the game's text fields in a browser, and the page following its window's size:
// a tap on a field by touch focuses the page's hidden input (which is what opens a phone's
// keyboard), what is typed there reaches the field once, with Polish letters, an input method's
// composition, Backspace and Enter; a tap elsewhere lets the keyboard go. A desktop browser's
// click and real keys type exactly once, and its landscape window shows the portrait game in the
// middle. After the phone turns or the window changes size, touches still land on their controls.
//
//   node tests/web/keyboard.mjs [--build DIR]
//
// CHROMIUM names the browser when it is not /usr/bin/chromium.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const buildAt = args.indexOf('--build');
const site = path.resolve(buildAt >= 0 ? args[buildAt + 1] : path.join(root, 'build/web'));
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`keyboard: no page in ${site} (scripts/web.sh builds it)`);
  process.exit(1);
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  res.end(fs.readFileSync(file));
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

// Software drawing (no GPU), none of the browser's own connections; no sandbox as root.
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

let failures = 0;
function check(ok, what, got) {
  if (ok) console.log(`ok    ${what}`);
  else {
    failures++;
    console.log(`FAIL  ${what}${got === undefined ? '' : `: got ${JSON.stringify(got)}`}`);
  }
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

// A page of its own (own storage): the welcome screen's first frame drawn.
async function open(viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', e => { failures++; console.log('FAIL  page error:', e.message); });
  await page.goto(url);
  await page.waitForFunction(() => window.versario && window.versario.firstFrameAt && versario.find('#play'),
                             { timeout: 60000 });
  return page;
}
// The value of fn(page) once it satisfies ok, or the last one after a few seconds.
async function settle(page, fn, ok) {
  let v;
  for (let i = 0; i < 50; i++) {
    v = await fn(page);
    if (ok(v)) break;
    await sleep(100);
  }
  return v;
}
const dump = page => page.evaluate(() => versario.dump());
// A framed field's first line is its caption; its text, when it has one, follows.
const fieldText = async (page, id) => {
  const lines = (await dump(page)).split('\n').filter(l => l.startsWith(id + ' ')).map(l => l.slice(id.length + 1));
  return lines.length > 1 ? lines.slice(1).join('\n') : '';
};
const fieldIs = async (page, id, text) => {
  let got;
  for (let i = 0; i < 50; i++) {
    got = await fieldText(page, id);
    if (got === text) return true;
    await sleep(100);
  }
  check(false, `${id} shows "${text}"`, got);
  return false;
};
const keysFocused = page => page.evaluate(() => document.activeElement === document.getElementById('keys'));
async function centre(page, target) {
  const b = await page.evaluate(t => versario.find(t), target);
  if (!b) throw new Error(`nothing on the screen matches ${target}: ${await dump(page)}`);
  return { x: b.x + b.w / 2, y: b.y + b.h / 2 };
}
async function touch(page, target) {
  const c = await centre(page, target);
  await page.touchscreen.tap(c.x, c.y);
  await sleep(300);
}
async function click(page, target) {
  const c = await centre(page, target);
  await page.mouse.click(c.x, c.y);
  await sleep(300);
}
async function toNewCareer(page, press) {
  await press(page, '#play');
  await settle(page, p => p.evaluate(() => versario.scene()), s => s === 'menu');
  await press(page, '#slot-1');
  check(await settle(page, p => p.evaluate(() => versario.scene()), s => s === 'newgame') === 'newgame', 'the slot leads to the new-career form');
}
async function backspaces(page, n) {
  for (let i = 0; i < n; i++) await page.keyboard.press('Backspace');
}

try {
  // --- a phone ------------------------------------------------------------------------------
  const phone = await open({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await toNewCareer(phone, touch);
  const initial = await fieldText(phone, '#nickname');
  await touch(phone, '#nickname');
  check(await settle(phone, keysFocused, f => f), 'a touch on the stage-name field focuses the hidden input');
  const box = await phone.evaluate(() => {
    const s = getComputedStyle(document.getElementById('keys'));
    return { display: s.display, visibility: s.visibility, font: s.fontSize };
  });
  check(box.display !== 'none' && box.visibility !== 'hidden' && box.font === '16px',
        'the input can take the focus and is set at 16px', box);

  await backspaces(phone, Array.from(initial).length);
  await fieldIs(phone, '#nickname', '');
  await phone.keyboard.type('Łukasz Żółć');
  await fieldIs(phone, '#nickname', 'Łukasz Żółć');
  await phone.keyboard.press('Backspace');
  await fieldIs(phone, '#nickname', 'Łukasz Żół');

  // A refused character (an emoji) leaves the input in step with the field: the next Backspace
  // removes the letter before it.
  await phone.keyboard.type('x😀y');
  await fieldIs(phone, '#nickname', 'Łukasz Żółxy');
  await phone.keyboard.press('Backspace');
  await fieldIs(phone, '#nickname', 'Łukasz Żółx');

  // An input method composes a letter and then commits it: it is typed once.
  const cdp = await phone.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: 'ć', selectionStart: 1, selectionEnd: 1 });
  await sleep(200);
  await fieldIs(phone, '#nickname', 'Łukasz Żółx');
  await cdp.send('Input.insertText', { text: 'ć' });
  await fieldIs(phone, '#nickname', 'Łukasz Żółxć');
  await phone.keyboard.press('Backspace');
  await phone.keyboard.press('Backspace');
  await fieldIs(phone, '#nickname', 'Łukasz Żół');

  // Another field takes over the input with its own text.
  await touch(phone, '#full-name');
  check(await keysFocused(phone), 'a touch on a second field keeps the keyboard');
  await phone.keyboard.type('!');
  await fieldIs(phone, '#full-name', 'John Rap!');
  await fieldIs(phone, '#nickname', 'Łukasz Żół');

  // A touch away from the fields lets the keyboard go, and keys no longer type; a word still
  // being composed stays in the field. The form's title, at the top of the screen, is no control.
  await cdp.send('Input.imeSetComposition', { text: 'ść', selectionStart: 2, selectionEnd: 2 });
  await sleep(200);
  await phone.touchscreen.tap(195, 60);
  check(!(await settle(phone, keysFocused, f => !f)), 'a touch elsewhere blurs the input');
  await fieldIs(phone, '#full-name', 'John Rap!ść');
  await phone.keyboard.type('zz');
  await sleep(300);
  await fieldIs(phone, '#full-name', 'John Rap!ść');

  // The keyboard closed by the player (iOS's Done blurs the input): the field lets go too, so
  // keys no longer type into it, and a tap on it brings the keyboard back.
  await touch(phone, '#social-name');
  await phone.evaluate(() => document.getElementById('keys').blur());
  await sleep(300);
  await phone.keyboard.type('zz');
  await sleep(300);
  await fieldIs(phone, '#social-name', 'rapper');
  await touch(phone, '#social-name');
  check(await keysFocused(phone), 'a tap brings back the keyboard the player closed');
  await phone.keyboard.type('1');
  await fieldIs(phone, '#social-name', 'rapper1');

  // Enter ends the typing as the desktop's Return does.
  await touch(phone, '#signature');
  check(await keysFocused(phone), 'the signature field takes the keyboard');
  await phone.keyboard.press('Enter');
  check(!(await settle(phone, keysFocused, f => !f)), 'Enter closes the keyboard');

  // The phone turns: the window follows the page, and touches still land where they should.
  await phone.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const sized = await settle(phone, p => p.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]),
                             s => s[0] === Math.round(412 * 2.625));
  check(Math.abs(sized[0] - 412 * 2.625) <= 1 && Math.abs(sized[1] - 915 * 2.625) <= 1,
        'the canvas follows a new page size and pixel ratio', sized);
  const age = async () => (await dump(phone)).split('\n')[(await dump(phone)).split('\n').indexOf('AGE') + 1];
  const age0 = Number(await age());
  await touch(phone, '#age-right');
  check(Number(await age()) === age0 + 1, 'a touch after the resize steps the age', await age());
  await touch(phone, '#nickname');
  check(await keysFocused(phone), 'a field still takes the keyboard after the resize');
  await phone.keyboard.type('e');
  await fieldIs(phone, '#nickname', 'Łukasz Żółe');

  await phone.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(500);
  await touch(phone, '#age-left');
  check(Number(await age()) === age0, 'in landscape the touches still land', await age());
  const turned = await phone.evaluate(() => versario.find('#start'));
  check(turned.x > 844 / 4 && turned.x + turned.w < 844 * 3 / 4, 'in landscape the game stands in the middle', turned);
  await phone.browserContext().close();

  // --- a desktop browser: a mouse and a real keyboard -----------------------------------------
  const desk = await open({ width: 1280, height: 800, deviceScaleFactor: 1 });
  const play = await desk.evaluate(() => versario.find('#play'));
  check(Math.abs(play.x + play.w / 2 - 640) < 2, 'a landscape window shows the game in its middle', play);
  await toNewCareer(desk, click);
  const form = await desk.evaluate(() => versario.find('#nickname'));
  check(form.x > 1280 / 4 && form.x + form.w < 1280 * 3 / 4, 'the form is portrait, letterboxed in the middle', form);
  await click(desk, '#social-name');
  await desk.keyboard.type('Zoë_9');
  await fieldIs(desk, '#social-name', 'rapperZoë_9');
  await desk.keyboard.press('Backspace');
  await fieldIs(desk, '#social-name', 'rapperZoë_');
  await desk.keyboard.press('Enter');
  await sleep(300);
  await desk.keyboard.type('q');
  await sleep(300);
  await fieldIs(desk, '#social-name', 'rapperZoë_');
  await desk.browserContext().close();
} catch (e) {
  failures++;
  console.log('FAIL ', e.stack || e.message);
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `keyboard: ${failures} failed` : 'keyboard: all passed');
process.exit(failures ? 1 : 0);
