// The page around the game: its letterbox bars are in the page's colour, a landscape tab on a
// phone that draws the game small suggests turning the phone (and the hint goes once it is
// upright), and the sound plays without the browser's deprecation warning.
//
//   node tests/web/landscape.mjs [--build DIR]
import { firstFrame, launch, requireSite, serveSite, sleep, touch, waitFor, watchProblems } from './harness.mjs';

const site = requireSite('landscape');
let failures = 0;
function check(ok, what) {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
}
const server = await serveSite(site);
const browser = await launch();
const page = await browser.newPage();
const problems = watchProblems(page);
const warnings = [];
page.on('console', (m) => { if (/ScriptProcessorNode|deprecat/i.test(m.text())) warnings.push(m.text()); });
const hint = () => page.evaluate(() => {
  const t = document.getElementById('turn');
  return t.classList.contains('shown') ? t.textContent : '';
});
try {
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(server.url);
  await firstFrame(page);
  await waitFor(page, 'the hint', () => document.getElementById('turn').classList.contains('shown'), undefined, 10000, problems)
    .catch(() => {});
  check(await hint() === 'Turn your phone upright: the game is bigger that way.',
        `a landscape phone tab drawing the game small suggests turning the phone ("${await hint()}")`);
  // The bars beside the game are the page's colour, not black (once the loading screen has faded).
  await waitFor(page, 'the loading screen to go', () => !document.getElementById('loading'), undefined, 10000, problems);
  const shot = await page.screenshot({ encoding: 'base64', clip: { x: 0, y: 150, width: 4, height: 4 } });
  const colour = await page.evaluate(async (png) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(1, 1, 1, 1).data.slice(0, 3));
  }, shot);
  check(colour.join() === '17,19,27', `the letterbox bars are the page's colour #11131b (${colour.join()})`);

  // The sound starts with a touch, and the browser warns of nothing.
  await touch(page, '#play');
  await waitFor(page, 'the sound', () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                undefined, 5000).catch(() => {});
  await sleep(1500);
  check(warnings.length === 0, `the sound plays without a deprecation warning${warnings.length ? ` (${warnings[0]})` : ''}`);

  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await waitFor(page, 'the hint to go', () => !document.getElementById('turn').classList.contains('shown'), undefined, 10000, problems)
    .catch(() => {});
  check(await hint() === '', 'upright, the hint is gone');
  check(problems.length === 0, `no page errors${problems.length ? `: ${problems[0]}` : ''}`);
} catch (e) {
  failures++;
  console.error(`landscape: FAILED: ${e.message}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
}
console.log(failures ? `landscape: ${failures} failed` : 'landscape: all passed');
process.exitCode = failures ? 1 : 0;
