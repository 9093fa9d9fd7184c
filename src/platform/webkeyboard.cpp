// The page's input for the phone's keyboard (see webkeyboard.h).
#include "platform/webkeyboard.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace versario {

namespace {

// The input (#keys in the page, made here when the page has none) and its state, in
// window.versario.keys. The input holds a copy of the focused field's text (mirror); every change
// the browser makes to it, typed, corrected, pasted or composed, is turned into backspaces over
// what differs and the text that follows, queued as ops for the next frame:
//   t TEXT (typed), c TEXT (still being composed), b (backspace), e (Enter), x (the player closed
//   the keyboard).
// Keys pressed in it never reach SDL's own keyboard handlers, so nothing is typed twice; Escape
// still does, as the back key.
EM_JS(void, jsKeysInstall, (), {
    var v = window.versario || (window.versario = {});
    if (v.keys) return;
    var el = document.getElementById('keys');
    if (!el) {
        el = document.createElement('input');
        el.id = 'keys';
        el.type = 'text';
        el.setAttribute('autocomplete', 'off');
        el.setAttribute('autocorrect', 'off');
        el.setAttribute('spellcheck', 'false');
        el.setAttribute('enterkeyhint', 'done');
        el.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;' +
            'outline:none;font-size:16px;color:transparent;background:transparent;caret-color:transparent;' +
            'pointer-events:none';
        document.body.appendChild(el);
    }
    var canvas = Module.canvas || document.getElementById('canvas');
    var k = v.keys = {el: el, ops: [], fields: [], mirror: "", ime: false, shown: false, ours: false, from: null};

    // Control characters (a pasted line break) are not typed.
    function clean(s) {
        var out = "";
        for (var ch of s) {
            var c = ch.codePointAt(0);
            if (c >= 32 && c != 127) out += ch;
        }
        return out;
    }
    // What changed in the input since the mirror: backspaces back to the first difference, then
    // the rest, as typed text or (while composing) as the composition shown after the field text.
    function sync(composing) {
        var now = Array.from(el.value), old = Array.from(k.mirror);
        var same = 0;
        while (same < now.length && same < old.length && now[same] === old[same]) same++;
        for (var i = same; i < old.length; i++) k.ops.push('b');
        var rest = clean(now.slice(same).join(""));
        if (composing) {
            k.mirror = old.slice(0, same).join("");
            k.ops.push('c' + rest);
            k.shown = true;
        } else {
            k.mirror = el.value;
            if (k.shown) k.ops.push('c');
            k.shown = false;
            if (rest) k.ops.push('t' + rest);
        }
    }
    function leave() {
        k.ours = true;
        el.blur();
        k.ours = false;
    }
    function place(f) {
        var r = canvas.getBoundingClientRect();
        el.style.left = (r.left + f[0]) + 'px';
        el.style.top = (r.top + f[1]) + 'px';
        el.style.width = Math.max(1, f[2]) + 'px';
        el.style.height = Math.max(1, f[3]) + 'px';
    }
    k.place = place;
    k.leave = leave;
    function fieldAt(x, y) {
        var r = canvas.getBoundingClientRect();
        x -= r.left;
        y -= r.top;
        for (var f of k.fields)
            if (x >= f[0] && y >= f[1] && x < f[0] + f[2] && y < f[1] + f[3]) return f;
        return null;
    }
    // A touch that began and ended on a field focuses the input inside the touch's own handler,
    // which is what lets the browser open the keyboard; a second tap on a field whose keyboard
    // the player closed opens it again.
    function down(x, y) {
        k.from = fieldAt(x, y);
        // A word the input method is still composing (Android composes each word until a space)
        // is the player's: it reaches the field before the touch does, say on the form's button.
        if (k.ime && document.activeElement === el) {
            sync(false);
            k.ime = false;
        }
    }
    function up(x, y) {
        var f = fieldAt(x, y);
        var from = k.from;
        k.from = null;
        if (!f || !from || f.join(' ') !== from.join(' ')) return;
        place(f);
        if (document.activeElement === el) leave();
        el.focus();
    }
    canvas.addEventListener('touchstart', function(e) {
        var t = e.changedTouches[0];
        if (t && e.touches.length == 1) down(t.clientX, t.clientY);
    });
    canvas.addEventListener('touchend', function(e) {
        var t = e.changedTouches[0];
        if (t) up(t.clientX, t.clientY);
    });
    canvas.addEventListener('mousedown', function(e) { if (e.button == 0) down(e.clientX, e.clientY); });
    canvas.addEventListener('mouseup', function(e) { if (e.button == 0) up(e.clientX, e.clientY); });

    el.addEventListener('compositionstart', function() { k.ime = true; });
    el.addEventListener('compositionend', function() {
        k.ime = false;
        sync(false);
    });
    el.addEventListener('input', function(e) { sync(k.ime || !!e.isComposing); });
    el.addEventListener('keydown', function(e) {
        if (e.key === 'Escape') return;
        e.stopPropagation();
        if (e.isComposing || e.keyCode == 229) return;
        if (e.key === 'Enter') {
            e.preventDefault();
            sync(false);
            k.ops.push('e');
        } else if (e.key === 'Tab' || e.key.indexOf('Arrow') == 0 || e.key === 'Home' || e.key === 'End' ||
                   e.key === 'PageUp' || e.key === 'PageDown') {
            // The field has no caret to move: its text is typed at its end.
            e.preventDefault();
        }
    });
    el.addEventListener('keyup', function(e) { if (e.key !== 'Escape') e.stopPropagation(); });
    el.addEventListener('keypress', function(e) { e.stopPropagation(); });
    el.addEventListener('blur', function() {
        if (k.ime) {
            k.ime = false;
            sync(false);
        }
        // The player closed the keyboard (iOS's Done): the field lets go too. A page that lost
        // the window's focus (another tab) keeps it.
        if (!k.ours && document.hasFocus()) k.ops.push('x');
        if (window.scrollX || window.scrollY) window.scrollTo(0, 0);
    });
});

EM_JS(char*, jsKeysNext, (), {
    var k = window.versario && window.versario.keys;
    if (!k || !k.ops.length) return 0;
    var op = k.ops.shift();
    var n = lengthBytesUTF8(op) + 1;
    var s = _malloc(n);
    stringToUTF8(op, s, n);
    return s;
});

// fields: "x y w h" per field, ';' between them, CSS pixels from the canvas's corner; focused:
// the focused field's box (w 0 when none) and its text.
EM_JS(void, jsKeysShow, (const char* fields, float fx, float fy, float fw, float fh, const char* text), {
    var k = window.versario && window.versario.keys;
    if (!k) return;
    var list = UTF8ToString(fields);
    k.fields = list ? list.split(';').map(function(f) { return f.split(' ').map(Number); }) : [];
    var el = k.el;
    if (fw <= 0) {
        if (document.activeElement === el) k.leave();
        if (!k.ime && el.value) el.value = "";
        k.mirror = "";
        return;
    }
    k.place([fx, fy, fw, fh]);
    // The field is the truth (it refuses emoji): the input follows it between compositions.
    var t = UTF8ToString(text);
    if (!k.ime && t !== k.mirror) {
        el.value = t;
        k.mirror = t;
    }
});

}  // namespace

void webKeyboardTake(TextInputTarget& fields) {
    bool any = false;
    while (char* raw = jsKeysNext()) {
        const std::string op(raw);
        free(raw);
        any = true;
        if (op.empty()) continue;
        const std::string text = op.substr(1);
        switch (op[0]) {
            case 't': fields.textInput(text); break;
            case 'c': fields.textEditing(text); break;
            case 'b': fields.backspace(); break;
            case 'e':
            case 'x': fields.submitText(); break;
            default: break;
        }
    }
    if (any) fields.flush();
}

void webKeyboardShow(TextInputTarget& fields, const Letterbox& box, float pixelsToCss) {
    static bool installed = false;
    if (!installed) {
        jsKeysInstall();
        installed = true;
    }
    auto css = [&](const FieldBox& r, float out[4]) {
        out[0] = (box.offsetX + r.x * box.scale) * pixelsToCss;
        out[1] = (box.offsetY + r.y * box.scale) * pixelsToCss;
        out[2] = r.w * box.scale * pixelsToCss;
        out[3] = r.h * box.scale * pixelsToCss;
    };
    std::string boxes;
    char buf[96];
    float c[4];
    for (const FieldBox& r : fields.textFieldBoxes()) {
        css(r, c);
        std::snprintf(buf, sizeof buf, "%s%.1f %.1f %.1f %.1f", boxes.empty() ? "" : ";", c[0], c[1], c[2], c[3]);
        boxes += buf;
    }
    c[0] = c[1] = c[2] = c[3] = 0;
    if (auto f = fields.focusedTextFieldBox()) css(*f, c);
    jsKeysShow(boxes.c_str(), c[0], c[1], c[2], c[3], fields.focusedFieldText().c_str());
}

}  // namespace versario

#endif
