// Under node the program sees the host's folders at their own paths, so that `--data-dir /tmp/x` and `--resources`
// name real folders as in the desktop build. The data package's folders (/resources, /config, the font under /usr)
// and the in-memory home stay as they are; in a browser nothing is mounted.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (!ENVIRONMENT_IS_NODE) return;
  var hostFs = require('fs');
  var kept = { dev: 1, proc: 1, sys: 1, usr: 1, home: 1, resources: 1, config: 1 };
  hostFs.readdirSync('/').forEach(function (name) {
    if (kept[name]) return;
    var host = '/' + name;
    var stat;
    try { stat = hostFs.statSync(host); } catch (e) { return; }
    if (!stat.isDirectory()) return;
    try {
      if (!FS.analyzePath(host).exists) FS.mkdir(host);
      FS.mount(NODEFS, { root: host }, host);
    } catch (e) {
      err('crowd: cannot reach the host folder ' + host + ': ' + e);
    }
  });
});
