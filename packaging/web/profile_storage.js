// The profile of the browser build: the data folder lives in the browser's IndexedDB (the IDBFS file system, mounted
// on /profile, the folder's parent through XDG_DATA_HOME), read back before the program starts and written back after
// every save (engine/core/browser_storage.h asks for it). One tab at a time owns it, through a Web Lock held as long
// as the page lives (a BroadcastChannel handshake where Web Locks are missing); a second tab plays without saving.
// Only in a page: under node the program keeps the file system it is given.
(function () {
  if (typeof window !== 'object' || typeof indexedDB === 'undefined') return;
  var lockName = 'crowd-profile';
  var profile = {
    problem: '',        // empty: this tab owns the profile and may save it
    elsewhere: false,   // true: another tab owns it
    syncing: false,
    again: false,
  };
  Module.crowdProfile = profile;

  function tell(line) {
    console.warn('crowd: ' + line);
    if (typeof Module.onProfileNotice === 'function') Module.onProfileNotice(line);
  }

  profile.persist = function () {
    if (profile.problem) return;  // never written over from a tab that does not own it
    if (profile.syncing) {
      profile.again = true;  // one copy at a time; the newest state goes out when this one is done
      return;
    }
    profile.syncing = true;
    FS.syncfs(false, function (error) {
      profile.syncing = false;
      if (error) {
        var why = String(error && (error.message || error.name || error.errno) || error);
        console.error('crowd: the profile was not written to the browser storage: ' + why);
        Module.ccall('crowd_profile_sync_failed', null, ['string'], [why]);
      }
      if (profile.again) {
        profile.again = false;
        profile.persist();
      }
    });
  };

  // Settles whether this tab owns the profile; `done` runs once with the answer.
  function claim(done) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(lockName, {ifAvailable: true}, function (lock) {
        if (!lock) {
          done(false);
          return undefined;
        }
        done(true);
        return new Promise(function () {});  // held until the page goes away
      }).catch(function (error) {
        tell('the profile lock could not be asked for (' + error + '); this tab takes the profile');
        done(true);
      });
      return;
    }
    if (typeof BroadcastChannel === 'function') {
      var channel = new BroadcastChannel(lockName);
      var answered = false;
      channel.onmessage = function (event) {
        if (event.data === 'owned?' && profile.owner) channel.postMessage('owned');
        if (event.data === 'owned') answered = true;
      };
      channel.postMessage('owned?');
      setTimeout(function () {
        done(!answered);
      }, 300);
      return;
    }
    done(true);  // nothing to ask: a browser of one tab
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/profile';
    FS.mkdir('/profile');
    FS.mount(IDBFS, {}, '/profile');
    addRunDependency('crowd-profile');
    var owned = null, loaded = null;
    function ready() {
      if (owned === null || loaded === null) return;
      if (!owned) {
        profile.elsewhere = true;
        profile.problem = 'the profile is open in another tab of the game; this tab plays without saving (close ' +
                          'the other tab and reload this one to keep your progress)';
        tell(profile.problem);
      } else if (loaded !== true) {
        profile.problem = 'the profile could not be read from the browser storage (' + loaded + '); this tab ' +
                          'plays without saving, so that the stored one is not written over';
        tell(profile.problem);
      }
      removeRunDependency('crowd-profile');
    }
    claim(function (answer) {
      owned = answer;
      profile.owner = answer;
      ready();
    });
    FS.syncfs(true, function (error) {
      loaded = error ? String(error && (error.message || error.name || error.errno) || error) : true;
      ready();
    });
  });

  // A page that is hidden may never be shown again (a phone's browser drops it): the game saves as on a pause.
  document.addEventListener('visibilitychange', function () {
    if (typeof Module._crowd_page_visibility === 'function')
      Module._crowd_page_visibility(document.visibilityState === 'hidden' ? 1 : 0);
  });
})();
