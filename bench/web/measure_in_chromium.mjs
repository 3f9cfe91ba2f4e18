// What the browser build costs, measured in headless Chromium (software WebGL 2): the bytes the page downloads
// (as sent, and gzipped at level 9 as a server would send them), the time from the start of the page's load to the
// menu (median of three fresh loads), the render benchmark's frames per second (`crowd bench render` in the page,
// 540 x 960, with and without the interface: its own loop, which holds the page and times each frame to glFinish), and
// the frames per second the page shows (its animation frames) while the autopilot plays the first seconds of a match
// with a unit limit of 1000 (about 400 units at the start, growing). The browser tests' packages are used: run
// `npm ci` in tests/web/browser first.
//   node bench/web/measure_in_chromium.mjs [units...]     (default 1000)
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchChromium, newContext, openPage, serveBuild, skipUnlessBuilt, waitInPage, webBuild}
  from '../../tests/web/browser/support.mjs';

skipUnlessBuilt('measure_in_chromium', false);
const units = process.argv.slice(2).length ? process.argv.slice(2) : ['1000'];

const files = ['index.html', 'crowd.js', 'crowd.wasm', 'crowd.data'];
let raw = 0, gzipped = 0;
for (const file of files) {
  const bytes = readFileSync(join(webBuild, file));
  const packed = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(JSON.stringify({file, bytes: bytes.length, gzip_bytes: packed}));
}
console.log(JSON.stringify({download_bytes: raw, download_gzip_bytes: gzipped}));

const server = await serveBuild();
const browser = await launchChromium();
try {
  const menuTimes = [];
  for (let i = 0; i < 3; ++i) {
    const context = await newContext(browser);  // a fresh profile and cache each time
    const {page, log} = await openPage(context, `${server.url}/index.html`);
    await waitInPage(page, log, 'the menu', () => window.crowdPage && window.crowdPage.menuAt > 0, null, 180);
    menuTimes.push(await page.evaluate(() => Math.round(window.crowdPage.menuAt)));
    await context.close();
  }
  menuTimes.sort((a, b) => a - b);
  console.log(JSON.stringify({page_load_to_menu_ms: menuTimes[1], runs_ms: menuTimes, served_bytes: server.served.bytes}));

  const context = await newContext(browser);
  const {page, log} = await openPage(context,
                                     `${server.url}/index.html?cmd=bench-render&seconds=5&units=${units.join('&units=')}`);
  const expected = units.length * 2;  // with and without the interface
  await waitInPage(page, log, 'the render benchmark',
                   n => window.crowdPage.output.filter(line => line.startsWith('{"units"')).length >= n, expected, 900);
  const lines = await page.evaluate(() => window.crowdPage.output.filter(line => line.startsWith('{"units"')));
  for (const line of lines) console.log(line);
  await context.close();

  // The page's own frames: every autopilot frame counts 1/60 s of match time.
  const match = await newContext(browser);
  const played = await openPage(match, `${server.url}/index.html?seed=1&autopilot=1&units-limit=1000`);
  await waitInPage(played.page, played.log, 'the match', () => window.crowdPage.matchTime >= 1, null, 300);
  const wallSeconds = 30;
  const before = await played.page.evaluate(() => window.crowdPage.matchTime);
  await new Promise(done => setTimeout(done, wallSeconds * 1000));
  const after = await played.page.evaluate(() => window.crowdPage.matchTime);
  console.log(JSON.stringify({page_fps_units_limit_1000: Math.round(((after - before) * 60 / wallSeconds) * 10) / 10,
                              match_seconds: [before, after], wall_seconds: wallSeconds}));
} finally {
  await browser.close();
  server.close();
}
