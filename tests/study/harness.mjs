// What the study's browser tests share: korvane-hand serve on a free port, and headless
// Chromium (Debian's, found on PATH or through KORVANE_CHROMIUM) driven by playwright-core.
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

// Starts korvane-hand serve (KORVANE_HAND) on a port of its own choice; resolves once it has
// printed its address.
export async function startServer() {
  const binary = process.env.KORVANE_HAND;
  if (!binary) throw new Error('KORVANE_HAND names no korvane-hand to run');
  const child = spawn(binary, ['serve', '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  const url = await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/Korvane Study: (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`korvane-hand serve ended (${code}): ${err}`)));
  });
  return {
    url,
    port: Number(new URL(url).port),
    // Stops it as Ctrl-C does; resolves to its exit code and what it printed.
    async stop() {
      child.kill('SIGINT');
      const [code] = await once(child, 'exit');
      return { code, out, err };
    },
  };
}

// Returns the Chromium to drive: KORVANE_CHROMIUM, else the first of the usual names on PATH.
export function chromiumPath() {
  if (process.env.KORVANE_CHROMIUM) return process.env.KORVANE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no Chromium on PATH (set KORVANE_CHROMIUM)');
}

// Starts headless Chromium on a fresh profile, with nothing of its own going to the network.
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Saves a screenshot of the page as NAME.png in KORVANE_STUDY_SHOTS, when that is set.
export async function shot(page, name) {
  const dir = process.env.KORVANE_STUDY_SHOTS;
  if (!dir) return;
  fs.mkdirSync(dir, { recursive: true });
  await page.screenshot({ path: path.join(dir, `${name}.png`), fullPage: true });
}

// Sends one HTTP request to the server with the given headers (Host among them) and body;
// resolves to its status and parsed JSON body.
export function request(port, { method = 'GET', path: target = '/', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const length = body === undefined ? {} : { 'Content-Length': Buffer.byteLength(body) };
    const options = { host: '127.0.0.1', port, method, path: target, headers: { ...length, ...headers } };
    const req = http.request(options, (res) => {
      let text = '';
      res.on('data', (d) => { text += d; });
      res.on('end', () => {
        let json = null;
        try { json = JSON.parse(text); } catch { /* not JSON */ }
        resolve({ status: res.statusCode, json, text, headers: res.headers });
      });
    });
    req.on('error', reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}
