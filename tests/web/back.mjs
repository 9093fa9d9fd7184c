// A back navigation (a phone's back gesture or button) on every kind of screen is the game's back
// key: the page stays, with its two history entries (from its load, before any touch), and the
// game offers to end as Escape does on the desktop; two backs in one tick are two back keys, and
// a back while the page loads waits for the game. Once the game has ended, back leaves the page.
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

// Taps the control until the scene is the one wanted.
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
  // A back while the game is still loading waits for its first frame (when the loading lasts long
  // enough to try it: it does on a cold page).
  const early = (await waitFor(page, 'the page\'s history entries', () => {
    if (window.versario && window.versario.firstFrameAt) return 'late';
    if (typeof versarioBack !== 'object' || !history.state || history.state.depth !== 2) return '';
    history.back();
    return 'early';
  }, undefined, 30000, problems)) === 'early';
  await firstFrame(page);
  await waitFor(page, 'the welcome screen', () => window.versario.scene() === 'welcomeScreen');
  if (early) {
    await waitFor(page, 'the exit question of the back while loading',
                  () => window.versario.dump().split('\n').includes('EXIT'), undefined, 10000, problems);
    check((await exitAlerts()) === 1 && (await page.evaluate(() => history.state && history.state.depth)) === 2,
          'a back while the page loads is the game\'s back key once it runs, and the entries are put back');
    await answerNo();
  } else {
    console.log('note  the first frame came before a back could be tried while loading');
  }
  const address = page.url();
  await page.evaluate(() => { window.versarioSamePage = true; });
  // The page's two entries are there from the start, before any touch.
  const entries = await page.evaluate(() => history.length);
  check(await page.evaluate(() => history.state && history.state.versario === 'game' && history.state.depth === 2),
        'the page holds its two history entries before the first touch');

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
          `back on ${name} keeps the page and its history entries, and the game asks whether to end`);
    if (name === 'home') {
      // Back again while the question is open does nothing more, as the back key does.
      await page.evaluate(() => history.back());
      await sleep(500);
      check((await exitAlerts()) === 1 && page.url() === address, 'back while the question is open asks nothing more');
    }
    await answerNo();
    check((await scene()) === name, `after NO the player is still on ${name}`);
    if (name === 'menu') {
      // Two backs in one tick are two back keys: the page stays, and the second finds the
      // question open and asks nothing more.
      const before = await page.evaluate(() => window.versario.backKeys || 0);
      await page.evaluate(() => { history.back(); history.back(); });
      await waitFor(page, 'two back keys', (n) => (window.versario.backKeys || 0) >= n + 2, before, 10000, problems)
        .catch(() => {});
      await sleep(300);
      const after = await page.evaluate(() => [window.versario.backKeys || 0, location.href, history.length, history.state && history.state.depth]);
      check(after[0] === before + 2 && after[1] === address && after[2] === entries && after[3] === 2 &&
            (await scene()) === 'menu' && (await exitAlerts()) === 1,
            'two backs in one tick are two back keys, the page stays and its entries are put back');
      await answerNo();
    }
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
