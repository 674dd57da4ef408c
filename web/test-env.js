// Test programs under node: the real file system, and the environment the
// test runner set (emscripten starts with an environment of its own).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(process.env).forEach(function (name) {
    ENV[name] = process.env[name];
  });
});

// node has no localStorage: a small stand-in with the browser's behaviour
// that matters here (synchronous, strings only, throws once a quota of
// characters is passed; tests set pushfoldStorageQuota).
// (The loader's minifier reads only plain ES5-style code here.)
if (typeof globalThis.localStorage === "undefined") {
  var pushfoldItems = new Map();
  globalThis.pushfoldStorageQuota = Infinity;
  var pushfoldUsed = function () {
    var n = 0;
    pushfoldItems.forEach(function (v, k) {
      n += k.length + v.length;
    });
    return n;
  };
  globalThis.localStorage = {
    getItem: function (k) {
      k = String(k);
      return pushfoldItems.has(k) ? pushfoldItems.get(k) : null;
    },
    setItem: function (k, v) {
      k = String(k);
      v = String(v);
      var old = pushfoldItems.has(k) ? k.length + pushfoldItems.get(k).length : 0;
      if (pushfoldUsed() - old + k.length + v.length > globalThis.pushfoldStorageQuota) {
        throw new Error("QuotaExceededError");
      }
      pushfoldItems.set(k, v);
    },
    removeItem: function (k) {
      pushfoldItems.delete(String(k));
    },
    clear: function () {
      pushfoldItems.clear();
    },
  };
}
