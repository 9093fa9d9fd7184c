// What every browser test of the page shares: the page's own little server, Debian's Chromium
// started headless, the errors a page reports, waiting on what the game's screen shows, and a
// finger on a control the game names.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The built page: build/web, or the folder after --build.
export function siteDir(args = process.argv.slice(2)) {
  const at = args.indexOf('--build');
  return path.resolve(at >= 0 ? args[at + 1] : path.join(root, 'build/web'));
}

// The built page, as siteDir; when it is not built, the test named `name` says how to build it
// and ends.
export function requireSite(name, args = process.argv.slice(2)) {
  const site = siteDir(args);
  if (!fs.existsSync(path.join(site, 'versario.js'))) {
    console.error(`${name}: no page in ${site}: build it with scripts/web.sh`);
    process.exit(1);
  }
  return site;
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.css': 'text/css; charset=utf-8',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves site on a free port of 127.0.0.1; onFile(name, bytes) hears every file sent, and
// onUnchanged(name) every file answered "unchanged" to a browser asking again for one it has (as
// any static server answers, by the file's date).
export async function serveSite(site, onFile = () => {}, onUnchanged = () => {}) {
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    if (Date.parse(req.headers['if-modified-since'] || '') >= modified.getTime()) {
      onUnchanged(name);
      res.writeHead(304).end();
      return;
    }
    const body = fs.readFileSync(file);
    onFile(name, body.length);
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      'Last-Modified': modified.toUTCString(),
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close() {
      if (server.closeAllConnections) server.closeAllConnections();
      server.close();
    },
  };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  if (fs.existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const n of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, n);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no Chromium found (install Debian\'s chromium, or set CHROMIUM)');
}

// Software drawing (the machines have no GPU), and none of the browser's own connections to the
// outside, which a closed network refuses. The sandbox cannot start as root.
export const chromiumFlags = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
];

export function launch(options = {}) {
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumFlags, ...options });
}

// The page errors and console errors a page reports, gathered into problems (the browser's
// notes about deprecated audio nodes and its own favicon request aside).
export function watchProblems(page, problems = []) {
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    const text = m.text(), where = (m.location() && m.location().url) || '';
    if (m.type() !== 'error' || /AudioContext|ScriptProcessorNode|deprecat/i.test(text)) return;
    if (/\/favicon\.ico$/.test(where)) return;
    problems.push(`console error: ${text}${where ? ` (${where})` : ''}`);
  });
  return problems;
}

// The game's screen as text ("#id text" for controls), or why it cannot be read.
export async function screenText(page) {
  try {
    return await page.evaluate(() => (window.versario && window.versario.dump ? window.versario.dump() : '(no game yet)'));
  } catch (e) {
    return `(the page cannot be read: ${e.message})`;
  }
}

// Polls the page until fn(arg) gives something true and returns it. A page that is loading
// again (a reload) is waited for. It throws, with what the screen showed, on a timeout or as soon
// as problems (see watchProblems) holds one; the error's reason says which, without the screen.
export async function waitFor(page, what, fn, arg, ms = 30000, problems = []) {
  const until = Date.now() + ms;
  const stop = async (reason) => {
    const err = new Error(`${reason}; the screen showed:\n${await screenText(page)}`);
    err.reason = reason;
    throw err;
  };
  for (;;) {
    if (problems.length) await stop(`while waiting for ${what}: ${problems[0]}`);
    let v;
    try {
      v = await page.evaluate(fn, arg);
    } catch (e) {
      if (!/context was destroyed|Cannot find context|navigat/i.test(e.message)) throw e;
    }
    if (v) return v;
    if (Date.now() > until) await stop(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

export const firstFrame = (page, ms = 120000) =>
  waitFor(page, 'the first frame', () => window.versario && window.versario.firstFrameAt, undefined, ms);

// A finger on the middle of the control the target names ("#id" or a visible text).
export async function touch(page, target) {
  const box = await waitFor(page, `${target} to tap`, (t) => window.versario.find(t), target);
  await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
}
