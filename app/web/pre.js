// The saved game lives in the browser's IndexedDB: loaded into /saves before the game starts,
// stored again by the game as it changes, and once more as the page goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/saves");
  FS.mount(IDBFS, {}, "/saves");
  addRunDependency("skipstone-saves");
  FS.syncfs(true, function(error) {
    if (error) {
      console.error("skipstone: the saved game could not be read from the browser: " + error);
    }
    removeRunDependency("skipstone-saves");
  });
  window.addEventListener("pagehide", function() {
    FS.syncfs(false, function() {});
  });
});
Module.onRuntimeInitialized = function() {
  document.getElementById("message").hidden = true;
};
