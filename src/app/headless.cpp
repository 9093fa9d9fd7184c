// Headless driver: commands, one per line, against the real stage.
#include "app/headless.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#ifdef __EMSCRIPTEN__
#include <cstdlib>
#endif
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game.h"
#include "platform/scripted.h"
#include "ui/canvas.h"

namespace versario {

namespace {

// Plays the game from text commands without a window and stops at the first one that fails.
// runHeadless() reads lines from the script or the given stream and passes each to Driver::run(),
// which acts on the stage, the advertisements or the photo picker and then lets the stage run what
// is due at once. The driver moves the game's clock itself, by ticks, and draws into a memory
// surface when a shot is asked for. init() must succeed before run() or exit(), since both use the
// Game it makes.
constexpr double kMaxWaitMs = 24.0 * 60 * 60 * 1000;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    // An empty or all-blank string has no first character to find, and substr() would throw on
    // npos.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string unquote(const std::string& s) {
    // The size test keeps a lone quote, which is both front and back, from passing as a pair.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Owns the software renderer the frames are drawn with.
struct Frame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The renderer draws into the surface, so it goes first. Either is null when init() stopped
    // early.
    ~Frame() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

class Driver {
public:
    // What the alerts post goes on the stage's clock with no delay, so it runs at a tick and not
    // inside the call that posted it. The lambda looks game_ up when it is called, because the
    // game is made only in init().
    Driver(const Options& options)
        : options_(options), area_(contentAreaFor(options.width, options.height)),
          box_(letterboxFor(area_, options.width, options.height)),
          alerts_([this](std::function<void()> fn) { game_->stage().clock().after(0, std::move(fn)); }),
          picker_(options.photos) {}

    bool init(std::string& error) {
        frame_.surface = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!frame_.surface) {
            error = SDL_GetError();
            return false;
        }
        frame_.renderer = SDL_CreateSoftwareRenderer(frame_.surface);
        if (!frame_.renderer) {
            error = SDL_GetError();
            return false;
        }
        canvas_ = std::make_unique<Canvas>(frame_.renderer, Game::findAssets(options_));
        if (!canvas_->fonts().ok()) {
            error = "the game's assets are missing: " + canvas_->fonts().error();
            return false;
        }
        // Set before start(), which can open the welcome screen, because layout measures text
        // through this context.
        textContext().canvas = canvas_.get();
        textContext().scale = box_.scale;
        game_ = std::make_unique<Game>(options_, area_, audio_, alerts_, picker_, true);
        game_->stage().strict = false;
        // A damaged or unopenable save file still counts as started: start() shows an alert and
        // returns true, and the script can answer it with the alert command.
        if (!game_->start()) {
            alreadyOpen_ = game_->alreadyOpen();
            error = alreadyOpen_ ? Game::alreadyOpenSentence(game_->documents()) : "the game could not start";
            return false;
        }
        settle();
        return true;
    }

    // Runs one command; false with a message when it fails.
    bool run(const std::string& line, std::string& error) {
        std::string cmd = line, rest;
        if (auto sp = line.find(' '); sp != std::string::npos) {
            cmd = line.substr(0, sp);
            rest = line.substr(sp + 1);
        }
        // Every command but `scene` (what is open, as it stands) first takes the verdict of a full
        // check of the save file still running beside the game, so that what a script sees never
        // depends on how fast the machine checks.
        if (cmd != "scene") game_->settleSaveCheck();
        Stage& stage = game_->stage();
        if (cmd == "tap") {
            const std::string target = trim(rest);
            if (target.empty()) return fail(error, "tap needs a target");
            // A finger during a slide lands it and presses the control where it comes to rest.
            stage.finishTransition();
            std::string why;
            Node* control = stage.findControl(target, why);
            if (!control) return fail(error, why);
            stage.tap(*control);
        } else if (cmd == "type") {
            auto sp = rest.find(' ');
            const std::string target = sp == std::string::npos ? rest : rest.substr(0, sp);
            const std::string text = sp == std::string::npos ? "" : rest.substr(sp + 1);
            if (target.empty()) return fail(error, "type needs a field");
            stage.finishTransition();
            TextField* field = stage.findField(target);
            if (!field) return fail(error, "there is no text field " + target);
            field->setTyped(text);
        } else if (cmd == "key") {
            if (trim(rest) != "back") return fail(error, "the only key is back");
            stage.backKey();
        } else if (cmd == "alert") {
            if (!stage.alerts().isOpen()) return fail(error, "no alert is open");
            const std::string button = unquote(trim(rest));
            if (!stage.alerts().press(button)) return fail(error, "the alert has no button \"" + button + "\"");
        } else if (cmd == "wait") {
            double ms = 0;
            const std::string v = trim(rest);
#ifdef __EMSCRIPTEN__
            // Emscripten's C++ library reads no doubles with from_chars: strtod reads the same text.
            char* end = nullptr;
            if (!v.empty()) ms = std::strtod(v.c_str(), &end);
            const char* p = end;
            const std::errc ec = v.empty() ? std::errc::invalid_argument : std::errc();
#else
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
#endif
            // A day of the game's clock is far more than any script needs; infinity would never end.
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(ms) || ms < 0 || ms >= kMaxWaitMs)
                return fail(error, "wait needs a number of milliseconds from 0 to under a day (86400000)");
            // Frame by frame, as the window would, so flings and countdowns move too.
            const double step = 1000.0 / kFramesPerSecond;
            while (ms > 0 && !game_->exitRequested()) {
                const double d = std::min(step, ms);
                stage.tick(d);
                // The chooser's thumbnails are made on a thread of their own: the frame gives them
                // its time for real, so a shot after a wait shows what a player would see.
                if (PhotoPicker* picker = stage.services().picker; picker && picker->isOpen())
                    picker->awaitThumbnails(d);
                ms -= d;
            }
        } else if (cmd == "scene") {
            std::cout << stage.sceneLine() << "\n";
        } else if (cmd == "dump") {
            prepare();
            for (const auto& l : stage.visibleLines()) {
                if (l.control && !l.control->id.empty()) std::cout << "#" << l.control->id << " " << l.text << "\n";
                else std::cout << l.text << "\n";
            }
        } else if (cmd == "expect" || cmd == "expect-no") {
            prepare();
            const std::string want = unquote(trim(rest));
            bool seen = false;
            for (const auto& l : stage.visibleLines()) seen = seen || l.text == want;
            if (cmd == "expect" && !seen) return fail(error, "\"" + want + "\" is not on the screen");
            if (cmd == "expect-no" && seen) return fail(error, "\"" + want + "\" is on the screen");
        } else if (cmd == "screen") {
            std::cout << "content " << area_.width << "x" << area_.height << "\n";
        } else if (cmd == "shot") {
            const std::string file = trim(rest);
            if (file.empty()) return fail(error, "shot needs a file name");
            draw();
            if (IMG_SavePNG(frame_.surface, file.c_str()) != 0) return fail(error, "cannot write " + file);
        } else if (cmd == "ads") {
            const std::string v = trim(rest);
            if (v == "off") game_->ads().setAvailable(false);
            else if (v == "ready") game_->ads().setAvailable(true);
            else return fail(error, "ads takes off or ready");
        } else if (cmd == "ad") {
            const std::string v = trim(rest);
            if (!game_->ads().showing()) return fail(error, "no advertisement is shown");
            if (v == "close") game_->ads().close();
            else if (v == "reward") game_->ads().playToEndAndClose();
            else return fail(error, "ad takes close or reward");
        } else if (cmd == "pick") {
            const std::string v = trim(rest);
            if (!picker_.isOpen()) return fail(error, "the photo picker is not open");
            if (v == "cancel") {
                picker_.cancel();
            } else {
                if (v.empty()) return fail(error, "pick needs a file or cancel");
                picker_.answer(v);
            }
        } else {
            return fail(error, "unknown command \"" + cmd + "\"");
        }
        settle();
        return true;
    }

    bool exitRequested() const { return game_->exitRequested(); }
    // Another game holds the documents folder: the driver exits with 2.
    bool alreadyOpen() const { return alreadyOpen_; }
    void exit() { game_->exit(); }

private:
    // Returns false in each case, so a failing branch can set its message and leave in one
    // statement.
    static bool fail(std::string& error, std::string message) {
        error = std::move(message);
        return false;
    }
    // Runs what a command left for "now" (an alert's answer, a posted event), as the event loop does.
    void settle() {
        game_->stage().tick(0);
    }
    // Layout needs the fonts at the frame's scale.
    void prepare() {
        textContext().canvas = canvas_.get();
        textContext().scale = box_.scale;
    }
    void draw() {
        prepare();
        canvas_->beginFrame(area_, box_, Color::hex(0x11131b));
        game_->stage().render(*canvas_, box_);
        canvas_->endFrame();
        // SDL may queue draw calls; presenting flushes them into the surface that shot then saves.
        SDL_RenderPresent(frame_.renderer);
    }

    Options options_;
    // Must stay declared before box_, which the constructor computes from it.
    ContentArea area_;
    Letterbox box_;
    // Declared before canvas_, so the canvas is destroyed while its renderer still exists.
    Frame frame_;
    std::unique_ptr<Canvas> canvas_;
    ScriptedAudio audio_;
    ScriptedAlerts alerts_;
    ScriptedPicker picker_;
    // Declared after the audio, alerts and picker it was given pointers to, so it is destroyed
    // before them.
    std::unique_ptr<Game> game_;
    bool alreadyOpen_ = false;
};

}  // namespace

// Returns 0 when the commands ran or the game asked to exit, 1 on a failure, and 2 when another
// game holds the documents folder. fallbackInput is read only if no script is named.
int runHeadless(const Options& options, std::istream& fallbackInput) {
    std::ifstream file;
    std::istream* in = &fallbackInput;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::cerr << "error: cannot read the script " << options.script << "\n";
            return 1;
        }
        in = &file;
    }
    if (TTF_Init() != 0) {
        std::cerr << "error: cannot start text rendering: " << TTF_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int code = 0;
    {
        // The inner block destroys the driver, with its canvas and fonts, before the libraries are
        // shut down below.
        Driver driver(options);
        std::string error;
        if (!driver.init(error)) {
            std::cerr << "error: " << error << "\n";
            code = driver.alreadyOpen() ? 2 : 1;
        } else {
            std::string line;
            int number = 0;
            while (std::getline(*in, line)) {
                // Blank lines and comments count too, so the number in an error matches the
                // script.
                ++number;
                // getline leaves the carriage return of a Windows line ending, which type would
                // otherwise put into its text.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const std::string t = trim(line);
                if (t.empty() || t[0] == '#') continue;
                // type keeps its text exactly: only the line's start is trimmed.
                const std::string command = line.substr(line.find_first_not_of(" \t"));
                if (!driver.run(command, error)) {
                    std::cerr << "error: line " << number << ": " << error << "\n";
                    code = 1;
                    break;
                }
                // Otherwise a program reading through a pipe could wait for output still held in
                // the buffer.
                std::cout.flush();
                if (driver.exitRequested()) break;
            }
            // Also reached after a failed command or an early exit. A failed init() skips it,
            // since there may be no game then.
            driver.exit();
        }
    }
    IMG_Quit();
    TTF_Quit();
    return code;
}

}  // namespace versario
