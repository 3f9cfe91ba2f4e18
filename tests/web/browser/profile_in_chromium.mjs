// The browser build's profile in headless Chromium: what the program saves reaches IndexedDB, survives a reload
// (the reloaded program reads it back and saves it again with the choice still in it), and a second tab of the same
// page does not own it: it says so, still reaches the menu, and writes nothing over the first tab's profile.
//   node tests/web/browser/profile_in_chromium.mjs
import {check, launchChromium, newContext, openPage, serveBuild, skipUnlessBuilt, waitInPage} from './support.mjs';

const name = 'profile_in_chromium';
skipUnlessBuilt(name, false);
const prefsFile = '/profile/crowd/prefs.json';
const turningKey = 'GameplayCamera_Turning';

/// prefs.json as IndexedDB holds it (IDBFS: one record per path): its text and time, or null.
function storedPrefs(page) {
  return page.evaluate(path => new Promise(resolve => {
    const open = indexedDB.open('/profile');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(path);
      get.onerror = () => resolve(null);
      get.onsuccess = () => {
        const entry = get.result;
        resolve(entry ? {time: new Date(entry.timestamp).getTime(), text: new TextDecoder().decode(entry.contents)}
                      : null);
      };
    };
  }), prefsFile);
}

async function waitForStored(page, what, accept, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const stored = await storedPrefs(page);
    if (stored && accept(stored)) return stored;
    if (Date.now() > until) throw new Error(`${what}: not in IndexedDB after ${seconds} s (found ${JSON.stringify(stored)})`);
    await new Promise(done => setTimeout(done, 250));
  }
}

const turning = stored => {
  try {
    const entry = JSON.parse(stored.text)[turningKey];
    return entry && entry.int;
  } catch {
    return undefined;
  }
};

const server = await serveBuild();
const browser = await launchChromium();
try {
  const context = await newContext(browser);
  // The choice given on the address is saved at start (as `crowd --turning-camera` does) and copied to IndexedDB.
  const first = await openPage(context, `${server.url}/index.html?turning-camera=1`);
  await waitInPage(first.page, first.log, 'the menu', () => window.crowdPage && window.crowdPage.menuAt > 0, null, 120);
  const saved = await waitForStored(first.page, 'the saved choice', s => turning(s) === 1, 30);

  // Reloaded without it, the program reads the stored profile and saves it again at load: the choice is kept.
  await first.page.reload();
  await waitInPage(first.page, first.log, 'the menu after the reload', () => window.crowdPage.menuAt > 0, null, 120);
  const notices = await first.page.evaluate(() => window.crowdPage.notices);
  check(notices.length === 0, `the reloaded page does not own its profile: ${JSON.stringify(notices)}`);
  const reloaded = await waitForStored(first.page, 'the profile saved after the reload', s => s.time > saved.time, 30);
  check(turning(reloaded) === 1, `the reload lost the stored choice: ${reloaded.text}`);

  // A second tab while the first is open: told that the profile is elsewhere, it plays and saves nothing.
  const second = await openPage(context, `${server.url}/index.html`);
  await waitInPage(second.page, second.log, 'the second tab\'s menu', () => window.crowdPage && window.crowdPage.menuAt > 0,
                   null, 120);
  const secondNotices = await second.page.evaluate(() => window.crowdPage.notices);
  check(secondNotices.some(line => line.includes('open in another tab')),
        `the second tab did not say the profile is open elsewhere: ${JSON.stringify(secondNotices)}`);
  await second.page.evaluate(() => Module._crowd_page_visibility(1));  // a hidden page saves, as on a pause
  await new Promise(done => setTimeout(done, 1500));
  const after = await storedPrefs(second.page);
  check(after && after.time === reloaded.time && after.text === reloaded.text,
        'the second tab wrote over the first tab\'s profile');
  check(second.log.some(line => line.includes('open in another tab')),
        `the second tab's save was not refused in its log:\n  ${second.log.slice(-10).join('\n  ')}`);
  console.log(`${name}: the profile survives a reload, and a second tab neither owns nor writes it`);
} finally {
  await browser.close();
  server.close();
}
