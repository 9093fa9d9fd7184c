// The browser side of the WebAssembly build (see web.h).
#include "platform/web.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace versario {

namespace {
// The page's state lives in window.versario, made by the first call that needs it. Every copy
// to the browser's storage goes through versario.persist (the page's own, when it is hidden,
// too), so one is on its way at a time and a request made meanwhile follows it.
EM_JS(void, jsPersist, (), {
    var v = window.versario || (window.versario = {});
    // With the first copy the page asks the browser to keep its storage for good (a browser may
    // otherwise clear a site's storage when it runs short of space).
    if (!v.persistAsked) {
        v.persistAsked = true;
        v.storageKept = -1;
        var st = navigator.storage;
        if (st && st.persist) {
            (st.persisted ? st.persisted() : Promise.resolve(false)).then(function(kept) {
                return kept || st.persist();
            }).then(function(kept) { v.storageKept = kept ? 1 : 0; }, function() { v.storageKept = 0; });
        }
    }
    if (!v.persist) {
        v.persist = function() {
            if (v.syncing) { v.syncAgain = true; return; }
            v.syncing = true;
            FS.syncfs(false, function(err) {
                if (err) {
                    console.error("versario: the saves could not be copied to the browser storage", err);
                    v.persistFailures = (v.persistFailures || 0) + 1;
                } else {
                    v.saves = (v.saves || 0) + 1;
                    v.persistFailures = 0;
                }
                v.syncing = false;
                if (v.syncAgain) { v.syncAgain = false; v.persist(); }
            });
        };
    }
    v.persist();
});

EM_JS(int, jsPersistFailures, (), { var v = window.versario || {}; return v.persistFailures || 0; });

// Once the game has ended the page says so over the canvas.
EM_JS(void, jsGameEnded, (const char* text), {
    var box = document.createElement("div");
    box.id = "ended";
    box.textContent = UTF8ToString(text);
    box.style.cssText = "position:fixed;inset:0;display:flex;align-items:center;justify-content:center;" +
        "padding:24px;text-align:center;background:#11131b;color:#e8e8f0;font:16px sans-serif;line-height:1.4";
    document.body.appendChild(box);
    var v = window.versario || (window.versario = {});
    v.ended = true;
});

// The packs of pictures are the page's (index.html): it fetches and unpacks them.
EM_JS(void, jsPicturesFor, (const char* suffix), {
    if (window.versarioPacks) window.versarioPacks.picturesFor(UTF8ToString(suffix));
});
EM_JS(int, jsPicturesArrived, (), {
    return window.versarioPacks ? (window.versarioPacks.picturesArrived() ? 1 : 0) : 1;
});
EM_JS(void, jsWaitingForPictures, (const char* text), {
    if (window.versarioPacks) window.versarioPacks.waiting(UTF8ToString(text));
});

EM_JS(int, jsStorageKept, (), {
    var v = window.versario || {};
    return typeof v.storageKept === "number" ? v.storageKept : -1;
});

EM_JS(void, jsOfferDownload, (const char* path, const char* name), {
    var bytes = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    var a = document.createElement("a");
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

// The saves file's window: an <input type=file> of its own, made once; the chosen file is copied
// under /tmp and its path (or "cancel") waits in window.versario.savesFile.
EM_JS(void, jsChooseSavesFile, (), {
    var v = window.versario || (window.versario = {});
    var input = v.savesInput;
    if (!input) {
        input = v.savesInput = document.createElement("input");
        input.type = "file";
        input.accept = ".versario";
        input.style.display = "none";
        document.body.appendChild(input);
        input.addEventListener("cancel", function() { v.savesFile = "cancel"; });
        input.addEventListener("change", function() {
            var file = input.files && input.files[0];
            input.value = "";
            if (!file) { v.savesFile = "cancel"; return; }
            file.arrayBuffer().then(function(buf) {
                var path = "/tmp/import-" + Date.now() + ".versario";
                FS.writeFile(path, new Uint8Array(buf));
                v.savesFile = path;
            }, function() { v.savesFile = "/tmp/unreadable.versario"; });
        });
    }
    input.click();
});
EM_JS(char*, jsTakeSavesFile, (), {
    var v = window.versario || {};
    var p = v.savesFile;
    if (!p) return 0;
    v.savesFile = null;
    var n = lengthBytesUTF8(p) + 1;
    var s = _malloc(n);
    stringToUTF8(p, s, n);
    return s;
});

EM_JS(void, jsTurnHint, (const char* text), {
    var box = document.getElementById("turn");
    if (!box) return;
    box.textContent = UTF8ToString(text);
    box.classList.toggle("shown", !!box.textContent);
});

EM_JS(int, jsPageWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, jsPageHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });

EM_JS(void, jsFrameStart, (), {
    var v = window.versario || (window.versario = {});
    v.frameStartedAt = performance.now();
});
EM_JS(void, jsFrameDone, (), {
    var v = window.versario || (window.versario = {});
    var now = performance.now();
    if (!v.firstFrameAt) v.firstFrameAt = now;
    v.frameCount = (v.frameCount || 0) + 1;
    var f = v.frames || (v.frames = []);
    f.push(now - v.frameStartedAt);
    if (f.length > 600) f.shift();
});

}  // namespace

void webPageSize(int& width, int& height) {
    width = jsPageWidth();
    height = jsPageHeight();
}

void webPersist() { jsPersist(); }

bool webPersistFailed() {
    // Told once a run of failures begins; a copy that succeeds ends the run.
    static bool told = false;
    const bool failing = jsPersistFailures() > 0;
    const bool tell = failing && !told;
    told = failing;
    return tell;
}

void webPicturesFor(const char* suffix) { jsPicturesFor(suffix); }

bool webPicturesArrived() {
    // Once they are all there they stay.
    static bool arrived = false;
    if (!arrived) arrived = jsPicturesArrived() != 0;
    return arrived;
}

void webWaitingForPictures(const std::string& text) {
    // The page hears of a change only.
    static std::string shown;
    if (text == shown) return;
    shown = text;
    jsWaitingForPictures(text.c_str());
}

int webStorageKept() { return jsStorageKept(); }

void webOfferDownload(const std::string& path, const std::string& name) { jsOfferDownload(path.c_str(), name.c_str()); }

void webChooseSavesFile() { jsChooseSavesFile(); }

std::string webTakeSavesFile() {
    char* raw = jsTakeSavesFile();
    if (!raw) return "";
    std::string out(raw);
    free(raw);
    return out;
}

void webTurnHint(const std::string& text) {
    static std::string shown;
    if (text == shown) return;
    shown = text;
    jsTurnHint(text.c_str());
}

void webGameEnded(const std::string& sentence) { jsGameEnded(sentence.c_str()); }

void webFrameStart() { jsFrameStart(); }
void webFrameDone() { jsFrameDone(); }

}  // namespace versario

#endif
