// A static server for the built page on 127.0.0.1 (a free port), as an ordinary one answers: the
// file with its type and date, or "unchanged" to a browser asking again for a file it has.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream'};

// Serves folder; served and unchanged list the file names sent in full and answered unchanged.
export async function serveFolder(folder) {
  const root = path.resolve(folder);
  const served = [], unchanged = [];
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    } catch {
      res.writeHead(400); res.end(); return;
    }
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    if (Date.parse(req.headers['if-modified-since'] || '') >= modified.getTime()) {
      unchanged.push(name);
      res.writeHead(304); res.end(); return;
    }
    served.push(name);
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'Last-Modified': modified.toUTCString()});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return {url: `http://127.0.0.1:${server.address().port}/`, served, unchanged,
          close: () => new Promise(r => server.close(r))};
}

// Headless Chromium at a phone's size (390 x 844 at 3x, touch), with software drawing.
export async function phone(puppeteer) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  page.on('pageerror', e => console.log('pageerror:', e.message));
  return {browser, page};
}

// Prints one check's outcome; the caller counts the failures.
export function checker() {
  const c = {failures: 0};
  c.check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) c.failures++;
  };
  return c;
}
