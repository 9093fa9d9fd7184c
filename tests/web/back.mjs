// A back navigation (a phone's back gesture or button) on every kind of screen is the game's back
// key: the page stays, with its one history entry, and the game offers to end as Escape does on
// the desktop. Once the game has ended, back leaves the page.
//
//   node tests/web/back.mjs [--build DIR]
import { firstFrame, launch, requireSite, serveSite, sleep, waitFor, watchProblems } from './harness.mjs';

const site = requireSite('back');

let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}

const server = await serveSite(site);
const browser = await launch();
const page = await browser.newPage();
const problems = watchProblems(page);
const lines = () => page.evaluate(() => window.versario.dump().split('\n'));
const scene = () => page.evaluate(() => window.versario.scene());
const exitAlerts = async () => (await lines()).filter((l) => l === 'EXIT').length;

// Taps the control until the scene is the one wanted (a touch during a screen's entrance is not
// taken).
async function go(target, want) {
  for (let tries = 0; tries < 10 && (await scene()) !== want; ++tries) {
    const box = await waitFor(page, `${target} to tap`, (t) => window.versario.find(t), target, 30000, problems);
    await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
    await sleep(400);
  }
  if ((await scene()) !== want) throw new Error(`${target} did not lead to ${want}; the screen is ${await scene()}`);
}
async function answerNo() {
  const box = await waitFor(page, 'the alert\'s NO', () => window.versario.find('NO'), undefined, 10000, problems);
  await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
  await waitFor(page, 'the alert to close', () => !window.versario.dump().split('\n').includes('EXIT'), undefined, 10000, problems);
}

try {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(server.url);
  await firstFrame(page);
  await waitFor(page, 'the welcome screen', () => window.versario.scene() === 'welcomeScreen');
  const address = page.url();
  await page.evaluate(() => { window.versarioSamePage = true; });
  // A first touch, on no control, gives the page its history entry.
  await page.touchscreen.tap(4, 4);
  await sleep(200);
  const entries = await page.evaluate(() => history.length);

  // Each kind of screen: the welcome screen, a list, a form with its keyboard up, a tab of the
  // hub, a screen within a tab.
  const screens = [
    ['welcomeScreen', async () => {}],
    ['menu', () => go('#play', 'menu')],
    ['newgame', async () => { await go('#slot-1', 'newgame'); await page.touchscreen.tap(...await centre('#nickname')); }],
    ['home', async () => { await go('#start', 'hello'); await go('#continue', 'look'); await go('#accept', 'home'); }],
    ['vehicles', async () => { await go('#tab-studio', 'studio'); await go('#vehicles', 'vehicles'); }],
  ];
  async function centre(target) {
    const b = await waitFor(page, `${target}`, (t) => window.versario.find(t), target, 30000, problems);
    return [b.x + b.w / 2, b.y + b.h / 2];
  }
  for (const [name, reach] of screens) {
    await reach();
    await sleep(300);
    await page.evaluate(() => history.back());
    await waitFor(page, `the exit question on ${name}`, () => window.versario.dump().split('\n').includes('EXIT'),
                  undefined, 10000, problems).catch(() => {});
    const same = await page.evaluate(() => [location.href, !!window.versarioSamePage, history.length]);
    check(same[0] === address && same[1] && same[2] === entries && (await scene()) === name && (await exitAlerts()) === 1,
          `back on ${name} keeps the page and its one history entry, and the game asks whether to end`);
    if (name === 'home') {
      // Back again while the question is open does nothing more, as the back key does.
      await page.evaluate(() => history.back());
      await sleep(500);
      check((await exitAlerts()) === 1 && page.url() === address, 'back while the question is open asks nothing more');
    }
    await answerNo();
    check((await scene()) === name, `after NO the player is still on ${name}`);
  }

  // The same as Escape on the desktop: the same question on the same screen.
  await page.keyboard.press('Escape');
  await waitFor(page, 'the exit question after Escape', () => window.versario.dump().split('\n').includes('EXIT'), undefined, 10000, problems);
  await answerNo();
  await page.evaluate(() => history.back());
  await waitFor(page, 'the exit question', () => window.versario.dump().split('\n').includes('EXIT'), undefined, 10000, problems);
  const yes = await centre('YES');
  await page.touchscreen.tap(...yes);
  await waitFor(page, 'the game to end', () => window.versario.ended, undefined, 10000, problems);
  await Promise.all([page.waitForNavigation({ timeout: 10000 }).catch(() => {}), page.evaluate(() => history.back())]);
  await sleep(300);
  check(page.url() !== address, 'once the game has ended, back leaves the page');
  check(!problems.length, `no page errors${problems.length ? `: ${problems[0]}` : ''}`);
} catch (e) {
  failures++;
  console.error(`back: FAILED: ${e.message}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
}
if (failures) {
  console.error(`back: ${failures} failed`);
  process.exitCode = 1;
} else {
  console.log('back: every back navigation was the game\'s back key');
}
