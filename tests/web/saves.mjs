// The saves in the browser's storage when things go wrong: a second tab on the same saves waits
// until the first one closes; a save file that cannot be read is kept aside and never written
// over; a copy the browser's storage refuses is told to the player, and the game goes on.
//
//   node tests/web/saves.mjs [--build DIR]
import { firstFrame, launch, requireSite, serveSite, sleep, touch, waitFor, watchProblems } from './harness.mjs';

const site = requireSite('saves');

let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const scene = (page) => page.evaluate(() => window.versario.scene());
const shows = (page, text) => page.evaluate((t) => window.versario.dump().split('\n').includes(t), text);

const server = await serveSite(site);
const browser = await launch();
try {
  // --- one tab at a time --------------------------------------------------------------------
  {
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    await first.setViewport(phone);
    await first.goto(server.url);
    await firstFrame(first);
    const second = await context.newPage();
    await second.goto(server.url);
    await sleep(2500);
    const waiting = await second.evaluate(() => [!!(window.versario && window.versario.firstFrameAt),
                                                  document.getElementById('loading').textContent]);
    check(!waiting[0] && /already open in another tab/.test(waiting[1]),
          'a second tab on the same saves does not start, and says the game is open in another tab');
    await first.close();
    await firstFrame(second, 60000);
    check(true, 'the second tab starts once the first one closes');
    await context.close();
  }

  // --- a save file that cannot be read ------------------------------------------------------
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = watchProblems(page);
    await page.setViewport(phone);
    await page.goto(server.url);
    await firstFrame(page);
    const garbage = 'these are words, not a save file. '.repeat(300);
    await page.evaluate((g) => FS.writeFile('/save/data.db', g), garbage);
    await page.evaluate(() => window.versario.persist());
    await waitFor(page, 'the damaged file in the browser storage', () => !window.versario.syncing);
    await page.reload();
    await firstFrame(page);
    await waitFor(page, 'the damaged-save alert', () => window.versario.dump().split('\n').includes('SAVE FILE DAMAGED'));
    const untouched = await page.evaluate(() => FS.readFile('/save/data.db', { encoding: 'utf8' }));
    check(untouched === garbage, 'the damaged file is left as it was while the game asks');
    await touch(page, 'NEW SAVE');
    await waitFor(page, 'the welcome screen', () => window.versario.scene() === 'welcomeScreen');
    const kept = await page.evaluate(() => {
      const name = FS.readdir('/save').find((n) => /^data-damaged-\d{8}-\d{6}\.db$/.test(n));
      return name ? FS.readFile('/save/' + name, { encoding: 'utf8' }) : null;
    });
    check(kept === garbage, 'after NEW SAVE the damaged file is kept aside under a dated name, byte for byte');
    // The fresh file and the kept one reach the browser's storage: both are there after a reload.
    await waitFor(page, 'the copy to the browser storage', () => !window.versario.syncing && window.versario.saves > 0);
    await page.reload();
    await firstFrame(page);
    const names = await page.evaluate(() => FS.readdir('/save'));
    check(names.includes('data.db') && names.some((n) => n.startsWith('data-damaged-')) && await scene(page) === 'welcomeScreen',
          'after a reload the game starts on the fresh file, the damaged one still beside it');
    // The game's own line about the damaged file is expected here.
    const others = problems.filter((p) => !/save file: /.test(p));
    check(!others.length, `no page errors (${others.join('; ') || 'none'})`);
    await context.close();
  }

  // --- the browser's storage refuses the copy -----------------------------------------------
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.url);
    await firstFrame(page);
    await waitFor(page, 'the first copy', () => !window.versario.syncing);
    // From now on every copy fails as a full storage does.
    await page.evaluate(() => {
      FS.syncfs = (populate, done) => setTimeout(() => done(new DOMException('full', 'QuotaExceededError')), 5);
    });
    await touch(page, '#play');  // stores the language: a commit, so a copy
    await waitFor(page, 'the alert about the refused copy', () => window.versario.dump().includes('CANNOT SAVE'));
    check(await shows(page, 'OK'), 'a refused copy is told in an alert with an OK button');
    await touch(page, 'OK');
    await waitFor(page, 'the alert to close', () => !window.versario.dump().includes('CANNOT SAVE'));
    check(await scene(page) === 'menu', 'the game goes on to the slot menu after the alert');
    await context.close();
  }
} catch (e) {
  failures++;
  console.log(`FAIL  ${e.message}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
}
console.log(failures ? `saves: ${failures} failed` : 'saves: all passed');
process.exitCode = failures ? 1 : 0;
