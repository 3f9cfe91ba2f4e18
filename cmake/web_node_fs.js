// The program under node behaves as the desktop one started from the same shell:
// - it sees the host's folders at their own paths, so that `--data-dir /tmp/x` and `--resources` name real folders
//   (the data package's folders /resources, /config and the font under /usr, and the in-memory home, stay as they
//   are), and it finds its data package beside crowd.js from any working folder;
// - it reads the host's locale and the game's own settings from the environment (LANG, LC_ALL, CROWD_CONFIG, ...),
//   and the preferred languages a desktop would give (LANGUAGE, else the locale), not node's;
// - it runs on node 18 and later without --no-experimental-fetch.
// In a browser nothing here applies.
var Module = typeof Module != 'undefined' ? Module : {};
if (typeof process == 'object' && typeof process.versions == 'object' && typeof process.versions.node == 'string') {
  Module['locateFile'] = function (path, prefix) {
    return (prefix || __dirname + '/') + path;
  };
  // Read here, the program is not fetched as a URL (which node's own fetch refuses for a file path).
  Module['wasmBinary'] = require('fs').readFileSync(__dirname + '/crowd.wasm');
  (function () {
    var env = process.env;
    var languages = [];
    var list = env.LANGUAGE || env.LC_ALL || env.LC_MESSAGES || env.LANG || '';
    list.split(':').forEach(function (locale) {
      var name = locale.split('.')[0].split('@')[0];
      if (name) languages.push(name.replace('_', '-'));
    });
    try {
      Object.defineProperty(globalThis, 'navigator', {
        value: { languages: languages, language: languages[0], userAgent: 'node' },
        configurable: true,
        writable: true,
      });
    } catch (e) {}
  })();
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ['LANG', 'LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'CROWD_CONFIG', 'CROWD_FONT', 'CROWD_RESOURCES'].forEach(function (name) {
      if (process.env[name] !== undefined) ENV[name] = process.env[name];
    });
    var hostFs = require('fs');
    var kept = { dev: 1, proc: 1, sys: 1, usr: 1, home: 1, resources: 1, config: 1 };
    hostFs.readdirSync('/').forEach(function (name) {
      if (kept[name]) return;
      var host = '/' + name;
      var stat;
      try {
        stat = hostFs.statSync(host);
      } catch (e) {
        return;
      }
      if (!stat.isDirectory()) return;
      try {
        if (!FS.analyzePath(host).exists) FS.mkdir(host);
        FS.mount(NODEFS, { root: host }, host);
      } catch (e) {
        console.error('crowd: cannot reach the host folder ' + host + ': ' + e);
      }
    });
    // The program has one user, 0: what belongs to the host user who runs it is shown as its own (the data folder
    // must be the player's), what belongs to anybody else keeps its owner.
    var hostUid = process.getuid ? process.getuid() : 0;
    var hostGid = process.getgid ? process.getgid() : 0;
    var getattr = NODEFS.node_ops.getattr;
    NODEFS.node_ops.getattr = function (node) {
      var attr = getattr(node);
      if (attr.uid === hostUid) attr.uid = 0;
      if (attr.gid === hostGid) attr.gid = 0;
      return attr;
    };
  });
}
