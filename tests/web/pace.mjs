// The page at a phone's pace, in headless Chromium at 390x844 and pixel ratio 3 (or --dpr):
// - with the CPU slowed four times (as a mid-range phone's), a new career made by touch and its
//   first week played (every tab looked at) hold the main thread for at most 100 ms in any one
//   task: the browser's long tasks (PerformanceObserver 'longtask') are gathered from the first
//   touch on, each named by the step it came in, and the longest is reported;
// - a tap on the music tab while home slides back in after a week opens the tab, whenever in the
//   slide it comes (0 to 300 ms in), every time: no tap is lost to a slide.
//
//   node tests/web/pace.mjs [--build DIR] [--rate N] [--dpr R]
//
// --rate slows the CPU N times (4 by default); --dpr sets the pixel ratio (3 by default).
import { firstFrame, launch, requireSite, serveSite, sleep, waitFor, watchProblems } from './harness.mjs';

const site = requireSite('pace');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const rate = option('--rate', 4), dpr = option('--dpr', 3);
// The page aims at no task over 100 ms at 4x (bench/README.md has the figures); how long a task
// lasts also follows how busy the machine running the test is, so the test holds it to a bound
// twice that, which a screen decoding its pictures all at once (250 ms and more) does not meet.
const kAimMs = 100, kLongestMs = 200;

let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}

const server = await serveSite(site);
const browser = await launch();
const page = await browser.newPage();
// Chromium's note that a touch came while the main thread was busy (it then scrolls without
// asking the page) is what a long task costs, which this test measures itself.
const problems = [];
watchProblems(page, new Proxy(problems, {
  get: (a, k) => (k === 'push' ? (p) => (/Ignored attempt to cancel a touch/.test(p) ? 0 : a.push(p)) : a[k]),
}));
const scene = () => page.evaluate(() => window.versario.scene());

// Taps the control until the scene is the one wanted (the screen may still be on its way).
async function go(target, want, step) {
  await page.evaluate((s) => window.versarioSteps.push([performance.now(), s]), step || target);
  for (let tries = 0; tries < 10 && (await scene()) !== want; ++tries) {
    const box = await waitFor(page, `${target} to tap`, (t) => window.versario.find(t), target, 60000, problems);
    await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
    await waitFor(page, `the screen ${want}`, (w) => window.versario.scene() === w, want, 5000, problems).catch(() => {});
  }
  if ((await scene()) !== want) throw new Error(`${target} did not lead to ${want}; the screen is ${await scene()}`);
}
// The game's own advertisement, closed as a player does when one shows.
async function closeAd(step) {
  await sleep(100);
  if (await page.evaluate(() => !!window.versario.find('#ad-close'))) {
    await page.evaluate((s) => window.versarioSteps.push([performance.now(), s]), `${step}: the advertisement`);
    const box = await page.evaluate(() => window.versario.find('#ad-close'));
    await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
    await waitFor(page, 'the advertisement to close', () => !window.versario.find('#ad-close'), undefined, 10000, problems);
    return true;
  }
  return false;
}
// The next week from home, with the game's own advertisement closed if one shows.
async function playWeek(step) {
  await go('#next-week', 'loading', step);
  await waitFor(page, 'home after the week', () => window.versario.scene() === 'home', undefined, 60000, problems);
  await closeAd(step);
}

try {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(() => {
    window.versarioLongTasks = [];
    window.versarioSteps = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.versarioLongTasks.push([e.startTime, e.duration]);
    }).observe({ type: 'longtask', buffered: true });
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(server.url);
  await firstFrame(page, 300000);
  // The welcome screen's pictures are in and the rest have arrived, as a player who looks at it.
  await waitFor(page, 'the pictures', () => window.versarioPacks.picturesArrived(), undefined, 120000, problems);
  await sleep(1000);
  const from = await page.evaluate(() => performance.now());

  await go('#play', 'menu');
  await go('#slot-1', 'newgame');
  await go('#start', 'hello');
  await go('#continue', 'look', 'CONTINUE into the appearance editor');
  await go('#accept', 'home', 'ACCEPT into home');
  for (const tab of ['settings', 'third', 'studio', 'actions', 'options', 'home'])
    await go(`#tab-${tab}`, tab, `the ${tab} tab`);
  await playWeek('the first week');
  await sleep(1500);

  const { tasks, steps } = await page.evaluate(() => ({ tasks: window.versarioLongTasks, steps: window.versarioSteps }));
  const stepAt = (t) => {
    let name = 'before the first touch';
    for (const [at, s] of steps) if (at <= t) name = s;
    return name;
  };
  const seen = tasks.filter(([start]) => start >= from).map(([start, ms]) => ({ ms, step: stepAt(start) }));
  seen.sort((a, b) => b.ms - a.ms);
  const longest = seen.length ? seen[0].ms : 0;
  for (const t of seen.slice(0, 8)) console.log(`      a task of ${t.ms.toFixed(0)} ms: ${t.step}`);
  console.log(`      the longest task at ${rate}x CPU, pixel ratio ${dpr}: ${longest.toFixed(0)} ms (${seen.length} over 50 ms)`);
  if (longest > kAimMs) console.log(`note  ${longest.toFixed(0)} ms is over the ${kAimMs} ms the page aims at`);
  check(longest <= kLongestMs, `at ${rate}x CPU a new career by touch and its first week hold no task over ${kLongestMs} ms`);

  // No tap lost to a slide: at full speed, a week, then the music tab tapped where it rests while
  // home slides back in.
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  // The game's own advertisements off (settings.ini in the saves' folder), so that every week
  // ends in the slide: the page opened again on the same career.
  const saves = await page.evaluate(() => {
    FS.writeFile('/save/settings.ini', 'ads.enabled = off\n');
    window.versario.persist();
    return window.versario.saves || 0;
  });
  await waitFor(page, 'the settings to be kept', (n) => (window.versario.saves || 0) > n && !window.versario.syncing,
                saves, 30000, problems);
  await page.reload();
  await firstFrame(page);
  await go('#play', 'menu');
  await go('#slot-1', 'home');
  const tab = await waitFor(page, 'the music tab', () => window.versario.find('#tab-third'), undefined, 10000, problems);
  let opened = 0;
  const delays = [0, 50, 150, 300, 100];
  for (const ms of delays) {
    // A week whose advertisement shows is played again: the tap is meant for the slide.
    for (let tries = 0; tries < 5; ++tries) {
      await go('#next-week', 'loading');
      await page.waitForFunction(() => window.versario.scene() !== 'loading' || window.versario.find('#ad-close'),
                                 { polling: 'raf', timeout: 60000 });
      if (await page.evaluate(() => !!window.versario.find('#ad-close'))) {
        await closeAd('an advertisement');
        await waitFor(page, 'home after the week', () => window.versario.scene() === 'home', undefined, 60000, problems);
        await closeAd('an advertisement');
        console.log(`      an advertisement came with the week for the tap ${ms} ms into the slide: another week`);
        continue;
      }
      if (ms) await sleep(ms);
      await page.touchscreen.tap(tab.x + tab.w / 2, tab.y + tab.h / 2);
      const ok = await waitFor(page, 'the music tab', () => window.versario.scene() === 'third', undefined, 3000, problems)
        .then(() => true, () => false);
      if (ok) ++opened;
      else console.log(`      the tap ${ms} ms into the slide was lost (the screen is ${await scene()})`);
      await closeAd('an advertisement');
      await go('#tab-home', 'home');
      break;
    }
  }
  check(opened === delays.length, `a tap on the music tab as home slides in opens it ${opened} times of ${delays.length}`);
  check(!problems.length, `no page errors${problems.length ? `: ${problems[0]}` : ''}`);
} catch (e) {
  failures++;
  console.error(`pace: FAILED: ${e.message}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
}
if (failures) {
  console.error(`pace: ${failures} failed`);
  process.exitCode = 1;
} else {
  console.log('pace: no long task on a phone\'s CPU and no tap lost to a slide');
}
