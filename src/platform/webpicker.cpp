// The browser's file chooser as the photo library (see webpicker.h).
#include "platform/webpicker.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>

#include "platform/web.h"

namespace versario {

namespace {
// The file chooser: an <input type=file> the page makes once. A chosen file is read into
// memory and written under /tmp; its path (or "cancel") waits in window.versario.picked.
EM_JS(void, jsBrowse, (), {
    var v = window.versario || (window.versario = {});
    var input = v.fileInput;
    if (!input) {
        input = v.fileInput = document.createElement('input');
        input.type = 'file';
        input.accept = 'image/*';
        input.style.display = 'none';
        document.body.appendChild(input);
        input.addEventListener('cancel', function() { v.picked = 'cancel'; });
        input.addEventListener('change', function() {
            var file = input.files && input.files[0];
            input.value = "";
            if (!file) { v.picked = 'cancel'; return; }
            file.arrayBuffer().then(function(buf) {
                try { FS.mkdir('/tmp/picked'); } catch (e) {}
                var path = '/tmp/picked/' + Date.now() + '-' + file.name.replace(/[^A-Za-z0-9._-]/g, '_');
                FS.writeFile(path, new Uint8Array(buf));
                v.picked = path;
            }, function() { v.picked = 'unreadable'; });
        });
    }
    input.click();
});
EM_JS(char*, jsTakePicked, (), {
    var v = window.versario || {};
    var p = v.picked;
    if (!p) return 0;
    v.picked = null;
    var n = lengthBytesUTF8(p) + 1;
    var s = _malloc(n);
    stringToUTF8(p, s, n);
    return s;
});
}  // namespace

void WebPicker::pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) {
    FolderPicker::pick(destPath, std::move(onDone));
    browse();
}

bool WebPicker::browse() {
    if (!isOpen()) return false;
    jsBrowse();
    return true;
}

void WebPicker::poll() {
    char* raw = jsTakePicked();
    if (!raw) return;
    const std::string picked(raw);
    free(raw);
    if (!isOpen()) return;
    if (picked == "cancel") {
        cancel();
        return;
    }
    // A file the browser could not read answers as a file that is not a picture.
    answer(picked == "unreadable" ? std::string("/tmp/picked/unreadable") : picked);
    std::error_code ec;
    std::filesystem::remove(picked, ec);
    webPersist();
}

}  // namespace versario

#endif
