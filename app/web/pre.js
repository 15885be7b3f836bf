// The saved game lives in the browser's IndexedDB: loaded into /saves before the game starts,
// stored again by the game as it changes, and once more as the page goes away. One tab at a
// time holds it, as one game at a time holds a data directory; a run script keeps to a folder
// of its own and never touches it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  if (new URLSearchParams(window.location.search).has("script")) {
    return;
  }
  FS.mkdir("/saves");
  FS.mount(IDBFS, {}, "/saves");
  addRunDependency("skipstone-saves");
  function load() {
    FS.syncfs(true, function(error) {
      if (error) {
        console.error("skipstone: the saved game could not be read from the browser: " + error);
      }
      removeRunDependency("skipstone-saves");
    });
    window.addEventListener("pagehide", function() {
      FS.syncfs(false, function() {});
    });
  }
  if (!navigator.locks) {
    load();
    return;
  }
  navigator.locks.request("skipstone-saves", {ifAvailable: true}, function(lock) {
    if (!lock) {
      const message = "Skipstone is open in another tab of this browser: play there, or close it " +
                      "and reload this one.";
      console.error("skipstone: " + message);
      document.getElementById("message").textContent = message;
      return undefined;
    }
    load();
    // Held for as long as the page lives.
    return new Promise(function() {});
  });
});
Module.onRuntimeInitialized = function() {
  document.getElementById("message").hidden = true;
};
