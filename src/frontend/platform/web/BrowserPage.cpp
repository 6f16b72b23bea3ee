/*
 * Runs the game in a browser page as a small state machine driven by the browser's frame callback.
 * Run mounts the stored data folder and registers Turn, which polls until loading is done and then
 * calls Start; later turns tick the host until it stops. Finish closes down after a normal end or
 * a failed start. The C++ side shares the one page pointer, and the script side keeps its state in
 * Module.delvon, which MountStorage has to create before the other script functions use it.
 */
#include "BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <memory>

#include "engine/io/DataFolder.h"

namespace Engine::Frontend::Browser {
namespace {

// Mounts the folder on IndexedDB, starts loading what is stored there and defines the store
// the data folder's write hook calls.
EM_JS(void, MountStorage, (const char* path), {
  var page = Module.delvon = Module.delvon || {};
  var folder = UTF8ToString(path);
  page.stores = 0;
  page.storeErrors = 0;
  page.storageLoaded = false;
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  FS.syncfs(true, function(error) {
    // A failed load is only logged: storageLoaded is still set below, so the game starts with
    // whatever the folder holds.
    if (error) console.error("The saved data could not be loaded: " + error);
    // What was loaded, by file name, before the game reads or writes any of it.
    page.loaded = {};
    // The listing includes the entries "." and "..", which the file test drops along with any
    // subfolder.
    FS.readdir(folder).forEach(function(name) {
      var path = folder + "/" + name;
      if (FS.isFile(FS.stat(path).mode)) page.loaded[name] = FS.readFile(path, { encoding: "utf8" });
    });
    // Set last, because Turn polls this flag and may start the game as soon as it is true.
    page.storageLoaded = true;
  });
  var storing = false, again = false;
  page.store = function() {
    // Calls during a store collapse into one: three writes while a store runs set the flag once,
    // and the callback starts a single further store that covers them all.
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function(error) {
      storing = false;
      if (error) { page.storeErrors++; console.error("The saved data could not be stored: " + error); }
      else page.stores++;
      if (again) { again = false; page.store(); }
    });
  };
  page.storing = function() { return storing || again; };
});

EM_JS(int, StorageLoaded, (), { return Module.delvon.storageLoaded ? 1 : 0; });
EM_JS(void, StoreData, (), { Module.delvon.store(); });
EM_JS(int, PageWidth, (), { return Math.max(1, window.innerWidth | 0); });
EM_JS(int, PageHeight, (), { return Math.max(1, window.innerHeight | 0); });

EM_JS(void, SetState, (const char* state), { Module.delvon.state = UTF8ToString(state); });
// The first frame has no earlier one to measure from, so after 10 frames there are 10 tick times
// but 9 intervals.
EM_JS(void, FrameShown, (int frames, double tickMs), {
  var page = Module.delvon;
  var now = performance.now();
  if (frames === 1) page.firstFrameAt = now;
  page.frames = frames;
  var ticks = page.tickMs = page.tickMs || [];
  var intervals = page.intervalMs = page.intervalMs || [];
  ticks.push(tickMs);
  if (page.lastFrameAt !== undefined) intervals.push(now - page.lastFrameAt);
  page.lastFrameAt = now;
  if (ticks.length > 600) ticks.shift();
  if (intervals.length > 600) intervals.shift();
});

struct Page {
  PageOptions options;
  std::unique_ptr<WindowHost> host;
  int frames = 0;
};

Page* page = nullptr;  // lives for the rest of the page's life

// When a host exists, its closing status replaces the one passed in. The write hook is dropped
// only after Close, so a hook call made while closing still starts a store.
void Finish(int status) {
  if (page->host) status = page->host->Close();
  page->host.reset();
  DataFolder::SetWriteHook(nullptr);
  SetState(status == 0 ? "over" : "failed");
  emscripten_cancel_main_loop();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  // The page can be hidden after Finish has released the host, so both pointers are tested.
  if (page && page->host) page->host->SetBackground(event->hidden != 0);
  return EM_FALSE;
}

void Start() {
  // Installed before the game's start-up function runs, so that files written there are stored
  // too.
  DataFolder::SetWriteHook([] { StoreData(); });
  if (page->options.start && !page->options.start()) return Finish(1);
  WindowHostOptions host = page->options.host;
  host.window.width = PageWidth();
  host.window.height = PageHeight();
  host.dataFolder = page->options.dataFolder;
  page->host = std::make_unique<WindowHost>(std::move(host));
  if (!page->host->Open(page->options.firstSceneIndex)) return Finish(1);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  SetState("running");
}

void Turn() {
  // No host means the stored data is still loading. Finish also releases the host, but it cancels
  // the loop in the same call, so Start is not tried again.
  if (!page->host) {
    if (StorageLoaded()) Start();
    return;
  }
  const auto begin = std::chrono::steady_clock::now();
  const bool more = page->host->Tick();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  if (!more) return Finish(0);
  // Before the first frame the list is empty and this already gives 1, which differs from the
  // stored 0; the first-frame time tested below keeps that from being reported. A tick that adds
  // no entry leaves the count equal and reports nothing.
  const int shown = static_cast<int>(page->host->Timings().frameMilliseconds.size()) + 1;
  if (shown != page->frames && page->host->Timings().firstFrameMilliseconds > 0.0)
    FrameShown(page->frames = shown, ms);
}

}  // namespace

void Run(PageOptions options) {
  page = new Page{std::move(options)};
  MountStorage(page->options.dataFolder.string().c_str());
  SetState("loading");
  // Called by the browser before each repaint; returns at once (main goes on and returns).
  emscripten_set_main_loop(Turn, 0, EM_FALSE);
}

}  // namespace Engine::Frontend::Browser
