// The nickname typed in the main menu of the browser build, in headless Chromium on a phone's page (390 x 844 CSS
// pixels at a pixel ratio of 3). On a touch page a tap on the field lays the page's own input over it, focused (a
// phone's keyboard opens for it); what is typed there, Backspace and a keyboard's inserted text included, is the
// game's nickname once Enter ends the edit. On a page without touch the keys go to the canvas, and a letter typed
// before the game's frame has seen the click on the field still counts, as do Backspace and Enter.
//   node tests/web/browser/nickname_in_chromium.mjs
import {check, launchChromium, openPage, serveBuild, skipUnlessBuilt, waitInPage} from './support.mjs';

const name = 'nickname_in_chromium';
skipUnlessBuilt(name, false);

// The consent popup's Decline button and the menu's nickname field (its box as the game draws it), in CSS pixels of
// the page: the 1080-unit-wide reference screen is 390 pixels wide here.
const width = 390, height = 844;
const decline = {x: 117, y: 539};
const field = {left: 29, top: 47, right: 361, bottom: 87};
const fieldCentre = {x: (field.left + field.right) / 2, y: (field.top + field.bottom) / 2};

const pause = ms => new Promise(done => setTimeout(done, ms));
/// Returns once the game has run a frame since the call (its frames run in the page's animation frames).
const gameFrame = page =>
  page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done()))));

/// The nickname the game stored in its profile (the preferences' binary record: the key, then its string, length
/// first), or null when none is stored.
function storedNickname(page) {
  return page.evaluate(() => {
    let text;
    try {
      text = new TextDecoder().decode(FS.readFile('/profile/crowd/prefs.json'));
    } catch {
      return null;
    }
    const hex = JSON.parse(text).SavePrefsData?.string || '';
    const bytes = Uint8Array.from(hex.match(/../g) || [], pair => parseInt(pair, 16));
    const key = new TextEncoder().encode('Users_Local_Name');
    const at = bytes.findIndex((_, i) => key.every((b, k) => bytes[i + k] === b));
    if (at < 0) return null;
    // The string's record: 6, a four-byte id, then its UTF-8 length (one byte for a name) and its bytes.
    for (let i = at + key.length; i + 6 < bytes.length; ++i) {
      if (bytes[i] !== 6) continue;
      const length = bytes[i + 5];
      return new TextDecoder().decode(bytes.subarray(i + 6, i + 6 + length));
    }
    return null;
  });
}

async function waitForNickname(page, what, expected) {
  for (let tries = 0; tries < 40; ++tries) {
    if ((await storedNickname(page)) === expected) return;
    await pause(250);
  }
  throw new Error(`${what}: the stored nickname is ${JSON.stringify(await storedNickname(page))}, not ` +
                  `${JSON.stringify(expected)}`);
}

/// The page's own input: whether it is shown, focused, its box and its text.
const pageInput = page => page.evaluate(() => {
  const input = document.getElementById('text-field');
  if (!input) return {shown: false, focused: false, box: null, value: ''};
  const box = input.getBoundingClientRect();
  return {shown: getComputedStyle(input).display !== 'none', focused: document.activeElement === input,
          box: {left: box.left, top: box.top, right: box.right, bottom: box.bottom}, value: input.value};
});

/// Whether the page's input is shown and focused, holding `text` (any text but none when `text` is empty).
const editing = text => {
  const input = document.getElementById('text-field');
  return !!input && getComputedStyle(input).display !== 'none' && document.activeElement === input &&
         (text ? input.value === text : input.value !== '');
};

async function menuOn(context) {
  const opened = await openPage(context, `${server.url}/index.html?seed=3`);
  await waitInPage(opened.page, opened.log, 'the menu', () => window.crowdPage && window.crowdPage.menuAt > 0, null,
                   180);
  await pause(1000);  // the menu's opening animation
  return opened;
}

const server = await serveBuild();
const browser = await launchChromium();
try {
  {
    // A phone: the tap opens the page's input over the field, with the game's text in it.
    const context = await browser.newContext({viewport: {width, height}, deviceScaleFactor: 3, hasTouch: true,
                                              isMobile: true});
    const {page, log} = await menuOn(context);
    await page.touchscreen.tap(decline.x, decline.y);
    await pause(1500);  // the popup's closing animation
    await page.touchscreen.tap(fieldCentre.x, fieldCentre.y);
    await waitInPage(page, log, 'the page\'s input over the nickname', editing, '', 10);
    const opened = await pageInput(page);
    const off = Math.max(Math.abs(opened.box.left - field.left), Math.abs(opened.box.top - field.top),
                         Math.abs(opened.box.right - field.right), Math.abs(opened.box.bottom - field.bottom));
    check(off <= 4, `the page's input ${JSON.stringify(opened.box)} does not lie over the field ` +
                    `${JSON.stringify(field)}`);
    // The generated name goes letter by letter, then a name is typed with a Backspace in it; a phone's keyboard
    // inserts its last letters without key events.
    for (let i = 0; i < opened.value.length; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('Ana');
    await page.keyboard.press('Backspace');
    await page.keyboard.insertText('bel');
    await gameFrame(page);
    check((await pageInput(page)).value === 'Anbel', `the page's input shows ${(await pageInput(page)).value}`);
    await page.keyboard.press('Enter');
    await waitForNickname(page, 'touch', 'Anbel');
    const closed = await pageInput(page);
    check(!closed.shown && !closed.focused, 'the page\'s input stayed after Enter');

    // Editing again starts from the stored name; leaving the input (a tap on the map) ends the edit too.
    await page.touchscreen.tap(fieldCentre.x, fieldCentre.y);
    await waitInPage(page, log, 'the page\'s input again', editing, 'Anbel', 10);
    await page.keyboard.press('Backspace');
    await page.keyboard.insertText('la');
    await gameFrame(page);
    await page.touchscreen.tap(width / 2, height / 2);
    await waitForNickname(page, 'touch, left by a tap elsewhere', 'Anbela');
    check(!(await pageInput(page)).shown, 'the page\'s input stayed after a tap elsewhere');
    const errors = await page.evaluate(() => window.crowdPage.errors);
    check(errors.length === 0, `touch: the page reported ${JSON.stringify(errors)}`);
    console.log(`${name}: on a touch page the nickname is typed in the page's input over the field`);
    await context.close();
  }
  {
    // A desktop page: no input of the page's own, the keys reach the canvas.
    const context = await browser.newContext({viewport: {width, height}, deviceScaleFactor: 3});
    const {page} = await menuOn(context);
    await page.mouse.click(decline.x, decline.y);
    await pause(1500);
    const press = async key => {
      await page.keyboard.press(key);
      await gameFrame(page);  // one key a frame, as a person types
    };
    await page.mouse.click(fieldCentre.x, fieldCentre.y);
    await gameFrame(page);
    check(!(await pageInput(page)).shown, 'a page without touch showed its own input');
    for (let i = 0; i < 20; ++i) await press('Backspace');
    for (const key of 'Ana') await press(key);
    await press('Enter');
    await waitForNickname(page, 'mouse', 'Ana');
    // The click and the first letter come before the game's next frame; then Backspace takes that letter back.
    await page.evaluate(() => { Module.holdFrames = true; });
    await page.mouse.click(fieldCentre.x, fieldCentre.y);
    await page.keyboard.press('x');
    await page.evaluate(() => { Module.holdFrames = false; });
    await gameFrame(page);
    await press('Backspace');
    await press('y');
    await press('Enter');
    await waitForNickname(page, 'mouse, a letter typed with the click', 'Anay');
    const errors = await page.evaluate(() => window.crowdPage.errors);
    check(errors.length === 0, `mouse: the page reported ${JSON.stringify(errors)}`);
    console.log(`${name}: on a page without touch the nickname is typed into the canvas, its first letter kept`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
