// What the browser tests share: where the builds are, a static server for the page, headless Chromium, and the
// native program's result for a seed.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const webBuild = resolve(process.env.CROWD_WEB_BUILD || join(root, 'build-web'));
export const nativeProgram = resolve(process.env.CROWD_NATIVE || join(root, 'build/crowd'));
export const chromiumPath = process.env.CROWD_CHROMIUM || '/usr/bin/chromium';

/// Ends the test as skipped, saying why, when the browser build (or what it needs) is not there.
export function skipUnlessBuilt(name, needsNative) {
  const missing = [];
  if (!existsSync(join(webBuild, 'index.html')) || !existsSync(join(webBuild, 'crowd.wasm')))
    missing.push(`no browser build in ${webBuild} (scripts/web.sh builds it)`);
  if (needsNative && !existsSync(nativeProgram)) missing.push(`no native program ${nativeProgram} (cmake --build build)`);
  if (!existsSync(chromiumPath)) missing.push(`no Chromium at ${chromiumPath}`);
  if (!missing.length) return;
  console.log(`${name}: skipped: ${missing.join('; ')}`);
  process.exit(0);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

/// Serves the browser build's folder on a free port of 127.0.0.1; counts the bytes it sends.
export async function serveBuild() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(webBuild, path === sep ? 'index.html' : path);
    if (!file.startsWith(webBuild + sep) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const body = readFileSync(file);
    served.bytes += body.length;
    response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    response.end(body);
  });
  const served = {bytes: 0};
  await new Promise(done => server.listen(0, '127.0.0.1', done));
  return {url: `http://127.0.0.1:${server.address().port}`, served, close: () => server.close()};
}

/// Headless Chromium drawing WebGL 2 in software.
export async function launchChromium() {
  const {chromium} = await import('playwright-core');
  return chromium.launch({
    executablePath: chromiumPath,
    headless: false,  // the new headless mode is asked for below; it draws WebGL as a window would
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

/// A page (its console kept) in `context`.
export async function openPage(context, url) {
  const page = await context.newPage();
  const log = [];
  page.on('console', message => log.push(message.text()));
  page.on('pageerror', error => log.push(`page error: ${error.message}`));
  await page.goto(url);
  return {page, log};
}

/// A browser context (its own storage) whose pages are `width` x `height` CSS pixels at one device pixel each; the
/// canvas fills the portrait page.
export async function newContext(browser, width = 540, height = 960) {
  return browser.newContext({viewport: {width, height}, deviceScaleFactor: 1});
}

/// Waits for `predicate` (run in the page) to be true, failing with the page's last log lines after `seconds`.
export async function waitInPage(page, log, what, predicate, arg, seconds) {
  try {
    await page.waitForFunction(predicate, arg, {timeout: seconds * 1000, polling: 250});
  } catch (error) {
    const errors = await page.evaluate(() => (window.crowdPage ? window.crowdPage.errors : [])).catch(() => []);
    throw new Error(`${what} did not happen within ${seconds} s; page errors: ${JSON.stringify(errors)}; last ` +
                    `console lines:\n  ${log.slice(-15).join('\n  ')}`);
  }
}

/// The native program's `simulate --json` line for a seed's first match, on a fresh profile as a new page has.
export function nativeResult(seed) {
  const dataDir = mkdtempSync(join(tmpdir(), 'crowd-native-'));
  try {
    const out = execFileSync(nativeProgram, ['--data-dir', dataDir, '--seed', String(seed), 'simulate', '--json'],
                             {encoding: 'utf8'});
    return out.split('\n')[0];
  } finally {
    rmSync(dataDir, {recursive: true, force: true});
  }
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}
