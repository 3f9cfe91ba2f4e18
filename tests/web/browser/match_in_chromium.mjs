// The browser build plays the seed's match on the autopilot in headless Chromium: the page holds its picture at
// 30 s of match time for a screenshot (saved in the browser build's folder), then the match ends with the JSON line
// the native program prints for the same seed, byte for byte. Also prints what it measured: the time from the page's
// start to the menu, and the bytes the page downloaded.
//   node tests/web/browser/match_in_chromium.mjs [seed]
import {join} from 'node:path';

import {check, launchChromium, nativeResult, newContext, openPage, serveBuild, skipUnlessBuilt, waitInPage, webBuild}
  from './support.mjs';

const name = 'match_in_chromium';
skipUnlessBuilt(name, true);
const seed = Number(process.argv[2] || 1);
const shotAt = 30;
const expected = nativeResult(seed);

const server = await serveBuild();
const browser = await launchChromium();
try {
  // Software WebGL draws every frame of the match; a smaller portrait page keeps the run to minutes. The match is
  // the same at any size: the game's rules read no pixel sizes.
  const context = await newContext(browser, 360, 640);
  const {page, log} = await openPage(context, `${server.url}/index.html?seed=${seed}&autopilot=1&shotat=${shotAt}`);
  await waitInPage(page, log, 'the menu', () => window.crowdPage && window.crowdPage.menuAt > 0, null, 120);
  const menuAt = await page.evaluate(() => window.crowdPage.menuAt);
  await waitInPage(page, log, `${shotAt} s of the match`, at => window.crowdPage.held >= at, shotAt, 900);
  const shot = join(webBuild, `browser_match_seed${seed}_${shotAt}s.png`);
  await page.locator('#canvas').screenshot({path: shot});
  await page.evaluate(() => window.crowdPage.resume());
  await waitInPage(page, log, 'the end of the match', () => window.crowdPage.lines.length > 0, null, 1800);
  const line = await page.evaluate(() => window.crowdPage.lines[0]);
  check(line === expected, `seed ${seed}: the browser's result differs from the native one:\n  browser ${line}\n  ` +
                           `native  ${expected}`);
  console.log(`${name}: seed ${seed}: the browser's result equals the native one; screenshot ${shot}; menu after ` +
              `${Math.round(menuAt)} ms; ${server.served.bytes} bytes downloaded`);
} finally {
  await browser.close();
  server.close();
}
