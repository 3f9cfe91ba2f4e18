// Whole 90-s matches at a unit limit, timed in three programs in one run: the desktop program, the browser build under
// node, and the browser build in headless Chromium (the page's `?cmd=bench-match`). Each prints `crowd bench match`'s
// own JSON lines, so the three play the same matches (the same seeds, chosen the same way) and the figures compare.
//
//   node bench/web/match_speed.mjs [units limit (1000)] [rounds (3)]
//
// Needs build/crowd, build-web/ and tests/web/browser/node_modules (tests/web/browser_tests.sh installs it).
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';

import {launchChromium, newContext, openPage, root, serveBuild, waitInPage, webBuild} from
    '../../tests/web/browser/support.mjs';

const limit = Number(process.argv[2] || 1000);
const rounds = Number(process.argv[3] || 3);
const args = ['bench', 'match', '--matches', '1', '--units-limit', String(limit)];

function lastJson(text) {
  const lines = text.split('\n').filter(line => line.startsWith('{'));
  if (!lines.length) throw new Error(`no JSON line in:\n${text}`);
  return JSON.parse(lines[lines.length - 1]);
}

const native = () => lastJson(execFileSync(join(root, 'build/crowd'), args, {encoding: 'utf8'}));
const node = () => lastJson(execFileSync('node', [join(webBuild, 'crowd.js'), ...args], {encoding: 'utf8'}));

async function chromium() {
  const server = await serveBuild();
  const browser = await launchChromium();
  try {
    const context = await newContext(browser, 360, 640);
    const {page, log} = await openPage(context, `${server.url}/?cmd=bench-match&matches=1&units-limit=${limit}`);
    await waitInPage(page, log, 'the bench', () => window.crowdPage.output.some(l => l.startsWith('{')), null, 900);
    return lastJson((await page.evaluate(() => window.crowdPage.output)).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
}

const runs = {native: [], node: [], chromium: []};
for (let round = 0; round < rounds; ++round) {
  runs.native.push(native());
  runs.node.push(node());
  runs.chromium.push(await chromium());
}
const sorted = xs => [...xs].sort((a, b) => a - b);
for (const [name, results] of Object.entries(runs)) {
  const walls = sorted(results.map(r => r.match_wall_s));
  const r = results[0];
  console.log(JSON.stringify({program: name, units_limit: limit, units_mean: r.units_mean, units_end: r.units_end,
                              match_wall_s_min: walls[0], match_wall_s_median: walls[Math.floor(walls.length / 2)]}));
}
const median = xs => sorted(xs)[Math.floor(xs.length / 2)];
const base = median(runs.native.map(r => r.match_wall_s));
for (const name of ['node', 'chromium'])
  console.log(`${name}: ${(base / median(runs[name].map(r => r.match_wall_s))).toFixed(2)} of native speed (median)`);
