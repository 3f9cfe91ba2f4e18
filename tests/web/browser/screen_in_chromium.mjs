// The page on a phone's screen: in headless Chromium at 390 x 844 CSS pixels and a pixel ratio of 3 (a touch page),
// the canvas fills the page and its drawing buffer has a pixel for each of the screen's, CSS size times the ratio,
// so the picture is sharp (its screenshot is saved in the browser build's folder).
//   node tests/web/browser/screen_in_chromium.mjs
import {join} from 'node:path';

import {check, launchChromium, openPage, serveBuild, skipUnlessBuilt, waitInPage, webBuild} from './support.mjs';

const name = 'screen_in_chromium';
skipUnlessBuilt(name, false);

const width = 390, height = 844, ratio = 3;

const server = await serveBuild();
const browser = await launchChromium();
try {
  const context = await browser.newContext({viewport: {width, height}, deviceScaleFactor: ratio, hasTouch: true,
                                            isMobile: true});
  const {page, log} = await openPage(context, `${server.url}/index.html?seed=3`);
  await waitInPage(page, log, 'the menu', () => window.crowdPage && window.crowdPage.menuAt > 0, null, 180);
  await new Promise(done => setTimeout(done, 500));
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    const box = element.getBoundingClientRect();
    const gl = element.getContext('webgl2');
    return {cssWidth: box.width, cssHeight: box.height, left: box.left, top: box.top, width: element.width,
            height: element.height, ratio: window.devicePixelRatio,
            drawn: gl ? [gl.drawingBufferWidth, gl.drawingBufferHeight] : null};
  });
  const shown = JSON.stringify(canvas);
  check(canvas.ratio === ratio, `the page's pixel ratio is ${canvas.ratio}, not ${ratio}`);
  check(canvas.cssWidth === width && canvas.cssHeight === height && canvas.left === 0 && canvas.top === 0,
        `the canvas does not fill the ${width} x ${height} page: ${shown}`);
  check(canvas.width === width * ratio && canvas.height === height * ratio,
        `the canvas's drawing buffer is not its CSS size times ${ratio}: ${shown}`);
  check(canvas.drawn && canvas.drawn[0] === canvas.width && canvas.drawn[1] === canvas.height,
        `WebGL draws into a buffer of another size than the canvas's: ${shown}`);
  await page.screenshot({path: join(webBuild, 'screen_in_chromium.png')});
  const errors = await page.evaluate(() => window.crowdPage.errors);
  check(errors.length === 0, `the page reported ${JSON.stringify(errors)}`);
  console.log(`${name}: the canvas fills the page with ${canvas.width} x ${canvas.height} pixels`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
