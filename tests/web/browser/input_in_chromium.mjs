// Touch and mouse reach the game's pointer routing in the browser build: in headless Chromium a tap (on a touch
// page) or a click answers the consent question and another on the main menu's start button starts a match (the page's canvas is the window; SDL hands its
// touches and clicks to the same input as on the desktop), and a finger dragged on the map during the match neither
// scrolls nor zooms the page (the canvas keeps its touches for the game's stick).
//   node tests/web/browser/input_in_chromium.mjs
import {check, launchChromium, openPage, serveBuild, skipUnlessBuilt, waitInPage} from './support.mjs';

const name = 'input_in_chromium';
skipUnlessBuilt(name, false);

// On a new profile the consent question comes first: its Decline button, then the menu's start button (560 x 210
// units, its bottom 400 units above the bottom of the 1080 x 1920 reference screen), in pixels of a 540 x 960 page.
const width = 540, height = 960;
const decline = {x: 163, y: 642};
const start = {x: width / 2, y: height - (400 + 105) * (height / 1920)};

const server = await serveBuild();
const browser = await launchChromium();
try {
  for (const device of ['touch', 'mouse']) {
    const context = await browser.newContext({viewport: {width, height}, deviceScaleFactor: 1,
                                              hasTouch: device === 'touch'});
    const {page, log} = await openPage(context, `${server.url}/index.html?seed=3`);
    await waitInPage(page, log, `${device}: the menu`, () => window.crowdPage && window.crowdPage.menuAt > 0, null, 180);
    await new Promise(done => setTimeout(done, 1000));  // the menu's opening animation
    for (const point of [decline, start]) {
      if (device === 'touch')
        await page.touchscreen.tap(point.x, point.y);
      else
        await page.mouse.click(point.x, point.y);
      await new Promise(done => setTimeout(done, 1500));  // the popup's closing animation
    }
    await waitInPage(page, log, `${device}: a match started by the ${device === 'touch' ? 'tap' : 'click'}`,
                     () => window.crowdPage.matchTime >= 1, null, 180);
    if (device === 'touch') {
      // A finger held and moved on the map, as when steering.
      const cdp = await context.newCDPSession(page);
      const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                             {type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}]});
      await touch('touchStart', 270, 600);
      for (let i = 1; i <= 10; ++i) await touch('touchMove', 270 + 8 * i, 600 - 4 * i);
      await touch('touchEnd');
      const scrolled = await page.evaluate(() => window.scrollX + window.scrollY + (visualViewport.scale - 1));
      check(scrolled === 0, 'a finger on the canvas scrolled or zoomed the page');
    }
    const errors = await page.evaluate(() => window.crowdPage.errors);
    check(errors.length === 0, `${device}: the page reported ${JSON.stringify(errors)}`);
    console.log(`${name}: ${device === 'touch' ? 'taps' : 'clicks'} answered the consent question and started the match`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
