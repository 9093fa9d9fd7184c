// The window and its frame loop (30 frames a second). The frame loop is the only reader of the
// wall clock: it moves the stage's clock by the time that really passed.
//
// On the desktop the loop runs here until the window closes. In the browser the page calls one
// frame at a time (on its animation frames), so everything a frame needs lives in one WindowRun
// on the heap that outlives runWindow and is freed when the loop ends.
#include "app/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/carrier.h"
#include "app/game.h"
#include "data/common.h"
#include "data/readers.h"
#include "platform/photopicker.h"
#include "platform/scripted.h"
#include "platform/sdlservices.h"
#include "platform/web.h"
#include "platform/webkeyboard.h"
#include "platform/webpicker.h"
#include "ui/canvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// What a test in the browser reads of the game (the page wraps them as window.versario.find, .dump
// and .scene): where a control is, in the page's CSS pixels, as "x y w h" ("" when none matches
// the target, written as the headless driver's tap takes it); the texts on the screen as the
// driver's dump prints them; the open scenes.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* versario_find(const char* target);
EMSCRIPTEN_KEEPALIVE const char* versario_dump();
EMSCRIPTEN_KEEPALIVE const char* versario_scene();
// The page's back navigation (a phone's back gesture or button, the browser's back button): the
// game's back key, taken by the next frame as the desktop's Escape key is.
EMSCRIPTEN_KEEPALIVE void versario_back();
}
#endif

namespace versario {

namespace {
// A portrait window that fits the screen: 2:3, as tall as 85 % of the usable height allows. In
// the browser the window is the page.
void windowSize(int& w, int& h) {
#ifdef __EMSCRIPTEN__
    webPageSize(w, h);
#else
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::clamp(static_cast<int>(usable.h * 0.85), 480, 1400);
    w = h * 2 / 3;
#endif
}

void cannotOpen() {
    std::fprintf(stderr, "versario: cannot open a window (%s). Without a display, run it through the headless driver: versario --headless --script FILE\n",
                 SDL_GetError());
}

#ifdef __EMSCRIPTEN__
// The page's shares of a frame (milliseconds): touches that took longer than the first (a screen
// was built) leave the drawing to the next frame; decoding a new screen's pictures takes about
// the second of a frame.
constexpr double kTouchShareMs = 20;
constexpr double kPictureShareMs = 24;
#endif

// Everything the frame loop holds, from the first frame to the last.
class WindowRun {
public:
    WindowRun(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
        SDL_GetRendererOutputSize(renderer_, &pw_, &ph_);
        // The content area is fixed for the run by the first window shape; resizing only rescales.
        // The game is portrait: a landscape window (a desktop browser's) shows it 2:3 in its middle.
        area_ = contentAreaFor(pw_ > ph_ ? ph_ * 2 / 3 : pw_, ph_);
        box_ = letterboxFor(area_, pw_, ph_);
    }
    ~WindowRun() {
        if (game_) game_->exit();
        game_.reset();
        alerts_.reset();
        picker_.reset();
        audio_.reset();
        textContext().canvas = nullptr;
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Starts the game: 0 to run frames, else the exit code.
    int start(const Options& options);
    // One frame: events, the clock, drawing. False once the game ends.
    bool frame();
#ifdef __EMSCRIPTEN__
    // The player's language, as of the last frame that wrote.
    Lang language() const { return lang_; }
#endif

private:
    Vec2 toContent(float px, float py) const {
        return Vec2{(px - box_.offsetX) / box_.scale, (py - box_.offsetY) / box_.scale};
    }
    // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
    Vec2 mouseToContent(int mx, int my) const {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window_, &winW, &winH);
        return toContent(mx * static_cast<float>(pw_) / winW, my * static_cast<float>(ph_) / winH);
    }
    void handle(const SDL_Event& e);
    void followTextFocus();
#ifdef __EMSCRIPTEN__
    // Whether this frame may draw, for a frame that began at began (see frame()).
    bool readyToDraw(std::chrono::steady_clock::time_point began);
    bool waitedBusy_ = false;
#endif
#ifdef __EMSCRIPTEN__
    friend const char* ::versario_find(const char*);
    friend const char* ::versario_dump();
    friend const char* ::versario_scene();
#endif

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    int pw_ = 0, ph_ = 0;
    ContentArea area_;
    Letterbox box_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Alerts> alerts_;
    std::unique_ptr<FolderPicker> picker_;
    std::unique_ptr<Game> game_;
    bool running_ = true;
    bool textInputOn_ = false;
#ifdef __EMSCRIPTEN__
    uint64_t commitsSeen_ = 0;
    Lang lang_ = Lang::en;
#endif
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

int WindowRun::start(const Options& options) {
    Options opts = options;
    if (!opts.seed) opts.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    canvas_ = std::make_unique<Canvas>(renderer_, Game::findAssets(opts));
    if (!canvas_->fonts().ok()) {
        std::fprintf(stderr, "versario: the game's assets are missing (%s); build it first\n",
                     canvas_->fonts().error().c_str());
        return 1;
    }
    textContext().canvas = canvas_.get();
    textContext().scale = box_.scale;
#ifdef __EMSCRIPTEN__
    canvas_->setLetterboxColour(Color::hex(kPageColour));
    webPicturesFor(pictureSuffixFor(box_.scale));
#endif
    audio_ = std::make_unique<SdlAudio>(Game::findAssets(opts) + "/audio");
    auto post = [this](std::function<void()> fn) { game_->stage().clock().after(0, std::move(fn)); };
#ifdef __EMSCRIPTEN__
    // A page has no native dialogs that wait for an answer: the game draws its alerts itself, and
    // the photo library is the browser's file chooser.
    alerts_ = std::make_unique<ScriptedAlerts>(post);
    picker_ = std::make_unique<WebPicker>();
#else
    alerts_ = std::make_unique<SdlAlerts>(window_, post);
    // The photo library is the folder given with --photos, or the player's pictures folder.
    picker_ = std::make_unique<FolderPicker>(opts.photos.empty() ? standardPicturesFolder() : opts.photos);
    // A phone photo takes longer to decode than a frame lasts: the chosen one is saved on a thread.
    picker_->saveAwayFromFrames = true;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    picker_->desktop = false;  // no window to drop files onto, and no folder to name
#endif
#endif
    game_ = std::make_unique<Game>(opts, area_, *audio_, *alerts_, *picker_, false);
#ifdef __EMSCRIPTEN__
    game_->stage().services().alertsDrawnByStage = true;
    // No threads: the week is played a share of each frame, so the frames go on meanwhile.
    game_->stage().services().sliceBudgetMs = Stage::kSliceBudgetMs;
#endif
    if (!game_->start() && game_->alreadyOpen()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Versario",
                                 Game::alreadyOpenSentence(game_->documents()).c_str(), window_);
        game_.reset();
        return 2;
    }
#ifdef __EMSCRIPTEN__
    if (Stage& stage = game_->stage(); stage.services().db) lang_ = langFromCode(readGame(stage.db()).language);
#endif
    SDL_StopTextInput();
    return 0;
}

void WindowRun::handle(const SDL_Event& e) {
    Stage& stage = game_->stage();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: running_ = false; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) stage.pointerDown(mouseToContent(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.state & SDL_BUTTON_LMASK) stage.pointerMove(mouseToContent(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) stage.pointerUp(mouseToContent(e.button.x, e.button.y));
            break;
        // Fingers come in as fractions of the window.
        case SDL_FINGERDOWN: stage.pointerDown(toContent(e.tfinger.x * pw_, e.tfinger.y * ph_)); break;
        case SDL_FINGERMOTION: stage.pointerMove(toContent(e.tfinger.x * pw_, e.tfinger.y * ph_)); break;
        case SDL_FINGERUP: stage.pointerUp(toContent(e.tfinger.x * pw_, e.tfinger.y * ph_)); break;
        case SDL_TEXTINPUT: stage.textInput(e.text.text); break;
        case SDL_TEXTEDITING: stage.textEditing(e.edit.text); break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) stage.backspace();
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) stage.submitText();
            break;
        case SDL_KEYUP:
            // The system back key acts when it is released.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) stage.backKey();
            break;
        case SDL_DROPFILE:
            // A picture dropped onto the window answers the open photo picker.
            if (e.drop.file) {
                if (picker_->isOpen()) picker_->answer(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_GetRendererOutputSize(renderer_, &pw_, &ph_);
                box_ = letterboxFor(area_, pw_, ph_);
#ifdef __EMSCRIPTEN__
                webPicturesFor(pictureSuffixFor(box_.scale));
#endif
            }
            break;
        default: break;
    }
    stage.flush();
}

// The keyboard is up while a text field has the focus.
void WindowRun::followTextFocus() {
    Stage& stage = game_->stage();
    const bool wantText = stage.focusedFieldBox().has_value();
    if (wantText == textInputOn_) return;
    textInputOn_ = wantText;
    if (!wantText) {
        SDL_StopTextInput();
        return;
    }
    // The input method's window opens next to the field being typed in.
    if (auto r = stage.focusedFieldBox()) {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window_, &winW, &winH);
        const float toPoints = static_cast<float>(winW) / std::max(1, pw_);
        SDL_Rect rect{static_cast<int>((box_.offsetX + r->x * box_.scale) * toPoints),
                      static_cast<int>((box_.offsetY + r->y * box_.scale) * toPoints),
                      static_cast<int>(r->w * box_.scale * toPoints), static_cast<int>(r->h * box_.scale * toPoints)};
        SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
}

#ifdef __EMSCRIPTEN__
bool WindowRun::readyToDraw(std::chrono::steady_clock::time_point began) {
    const double busy = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    // Never twice in a row for that: a screen that always takes longer is still drawn.
    if (busy > kTouchShareMs && !waitedBusy_) {
        waitedBusy_ = true;
        return false;
    }
    waitedBusy_ = false;
    return game_->stage().preparePictures(*canvas_, kPictureShareMs - std::min(busy, kPictureShareMs));
}
#endif

bool WindowRun::frame() {
    if (!running_ || game_->exitRequested()) return false;
    Stage& stage = game_->stage();
#ifdef __EMSCRIPTEN__
    webFrameStart();
    webKeyboardTake(stage);
#endif
    const auto began = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
#ifdef __EMSCRIPTEN__
    static_cast<WebPicker&>(*picker_).poll();
    pollCarrier(game_->carrier());
    // On a phone's CPU a new screen read and laid out by this frame's touches, and then drawn
    // with every picture it needs decoded at once, would hold the page in one long task. Here the
    // drawing waits for the next frame when the touches took their share of this one, and a
    // screen is drawn once its pictures are in, a few frames' shares of decoding; the screen on
    // show stays meanwhile (a frame not drawn keeps the last one), and the clock waits with it,
    // so no entrance is cut short.
    canvas_->setPicturesPending(!webPicturesArrived());
    if (!readyToDraw(began)) {
        last_ = std::chrono::steady_clock::now();
        return running_ && !game_->exitRequested();
    }
#else
    (void)began;
    picker_->tellSaved();
#endif
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::min(100.0, std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
    stage.tick(ms);
    followTextFocus();
#ifdef __EMSCRIPTEN__
    // A screen the clock opened (the home after a week) is drawn as one the touches opened.
    if (!readyToDraw(began)) return running_ && !game_->exitRequested();
#endif

    textContext().scale = box_.scale;
#ifdef __EMSCRIPTEN__
    canvas_->setPicturesPending(!webPicturesArrived());
#endif
    canvas_->beginFrame(area_, box_, Color::hex(0x11131b));
    stage.render(*canvas_, box_);
    canvas_->endFrame();
    SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
    webWaitingForPictures(canvas_->waitedForPictures() ? kCommon.get(lang_, common::kLoadingPictures) : "");
    // A landscape tab draws the portrait game small: under 70 % of its size upright, the page
    // suggests turning the phone.
    const bool small = pw_ > ph_ && box_.scale < 0.7f * letterboxFor(area_, ph_, pw_).scale;
    webTurnHint(small ? kCommon.get(lang_, common::kTurnPhone) : "");
#endif
#ifdef __EMSCRIPTEN__
    // What this frame committed reaches the browser's persistent storage. The language is read
    // again only then: the page's closing sentence needs it after the save file is closed.
    if (const uint64_t commits = Db::totalCommits(); commits != commitsSeen_) {
        commitsSeen_ = commits;
        if (stage.services().db) lang_ = langFromCode(readGame(stage.db()).language);
        webPersist();
    }
    if (webPersistFailed()) {
        stage.alerts().show({kCommon.get(lang_, common::kCannotSave), kCommon.get(lang_, common::kNotKeptByBrowser),
                             {kCommon.get(lang_, common::kOk)}},
                            [](int) {});
    }
    // Where the text fields are now, for the page that opens the phone's keyboard.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    webKeyboardShow(stage, box_, static_cast<float>(winW) / std::max(1, pw_));
    webFrameDone();
#endif
    return running_ && !game_->exitRequested();
}

#ifdef __EMSCRIPTEN__
WindowRun* gRun = nullptr;
std::string gAnswer;
#endif
}  // namespace

int runWindow(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        cannotOpen();
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "versario: cannot start text rendering: %s\n", TTF_GetError());
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    int ww = 0, wh = 0;
    windowSize(ww, wh);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // On a phone: full screen, which hides the status bar and keeps the system bars out of the
    // way (SDL uses sticky immersive mode where the system has it).
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
    SDL_Window* window = SDL_CreateWindow("Versario", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!window) {
        cannotOpen();
        TTF_Quit();
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "versario: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
        return 1;
    }

    auto run = std::make_unique<WindowRun>(window, renderer);
    if (const int code = run->start(options)) return code;
#ifdef __EMSCRIPTEN__
    // The page owns the loop from here: runWindow returns and the run lives on until its last frame.
    emscripten_set_main_loop_arg(
        [](void* p) {
            auto* r = static_cast<WindowRun*>(p);
            if (!r->frame()) {
                emscripten_cancel_main_loop();
                gRun = nullptr;
                const Lang lang = r->language();
                delete r;
                webGameEnded(kCommon.get(lang, common::kPageClosed));
            }
        },
        gRun = run.release(), 0, 0);
    // Every second animation frame: 30 frames a second on a 60 Hz screen.
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 60 / kFramesPerSecond);
    return 0;
#else
    const auto frameTime = std::chrono::microseconds(1000000 / kFramesPerSecond);
    for (;;) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!run->frame()) break;
        const auto spent = std::chrono::steady_clock::now() - frameStart;
        if (spent < frameTime)
            SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(frameTime - spent).count()));
    }
    return 0;
#endif
}

}  // namespace versario

#ifdef __EMSCRIPTEN__
const char* versario_find(const char* target) {
    using namespace versario;
    gAnswer.clear();
    if (!gRun || !target) return gAnswer.c_str();
    textContext().scale = gRun->box_.scale;
    std::string why;
    Node* control = gRun->game_->stage().findControl(target, why);
    if (!control) return gAnswer.c_str();
    const Rect r = control->worldBounds();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(gRun->window_, &winW, &winH);
    const float toCss = static_cast<float>(winW) / std::max(1, gRun->pw_);
    const Letterbox& b = gRun->box_;
    gAnswer = std::to_string((b.offsetX + r.x * b.scale) * toCss) + " " + std::to_string((b.offsetY + r.y * b.scale) * toCss) +
              " " + std::to_string(r.w * b.scale * toCss) + " " + std::to_string(r.h * b.scale * toCss);
    return gAnswer.c_str();
}

const char* versario_dump() {
    using namespace versario;
    gAnswer.clear();
    if (!gRun) return gAnswer.c_str();
    textContext().scale = gRun->box_.scale;
    for (const auto& l : gRun->game_->stage().visibleLines()) {
        if (l.control && !l.control->id.empty()) gAnswer += "#" + l.control->id + " ";
        gAnswer += l.text + "\n";
    }
    return gAnswer.c_str();
}

void versario_back() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

const char* versario_scene() {
    using namespace versario;
    gAnswer = gRun ? gRun->game_->stage().sceneLine() : std::string();
    return gAnswer.c_str();
}
#endif
