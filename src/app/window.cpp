// The window and its frame loop (30 frames a second). The frame loop is the only reader of the
// wall clock: it moves the stage's clock by the time that really passed.
#include "app/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/game.h"
#include "platform/photopicker.h"
#include "platform/sdlservices.h"
#include "ui/canvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <functional>
#endif

namespace versario {

namespace {
// A portrait window that fits the screen: 2:3, as tall as 85 % of the usable height allows.
void portraitSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::clamp(static_cast<int>(usable.h * 0.85), 480, 1400);
    w = h * 2 / 3;
}
}  // namespace

int runWindow(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "versario: cannot open a window (%s). Without a display, run it through the headless driver: versario --headless --script FILE\n",
                     SDL_GetError());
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
    portraitSize(ww, wh);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // On a phone: full screen, which hides the status bar and keeps the system bars out of the
    // way (SDL uses sticky immersive mode where the system has it).
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
    SDL_Window* window = SDL_CreateWindow("Versario", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!window) {
        std::fprintf(stderr, "versario: cannot open a window (%s). Without a display, run it through the headless driver: versario --headless --script FILE\n",
                     SDL_GetError());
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

    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // The content area is fixed for the run by the first window shape; resizing only rescales.
    const ContentArea area = contentAreaFor(pw, ph);
    Letterbox box = letterboxFor(area, pw, ph);

    int code = 0;
    {
        Options opts = options;
        if (!opts.seed) opts.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        auto canvas = std::make_unique<Canvas>(renderer, Game::findAssets(opts));
        if (!canvas->fonts().ok()) {
            std::fprintf(stderr, "versario: the game's assets are missing (%s); build it first\n",
                         canvas->fonts().error().c_str());
            code = 1;
        } else {
            textContext().canvas = canvas.get();
            textContext().scale = box.scale;
            SdlAudio audio(Game::findAssets(opts) + "/audio");
            std::unique_ptr<Game> game;
            SdlAlerts alerts(window, [&game](std::function<void()> fn) { game->stage().clock().after(0, std::move(fn)); });
            // The photo library is the folder given with --photos, or the player's pictures folder.
            FolderPicker picker(opts.photos.empty() ? standardPicturesFolder() : opts.photos);
            game = std::make_unique<Game>(opts, area, audio, alerts, picker, false);
            if (!game->start() && game->alreadyOpen()) {
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Versario",
                                         Game::alreadyOpenSentence(game->documents()).c_str(), window);
                game.reset();
                canvas.reset();
                SDL_DestroyRenderer(renderer);
                SDL_DestroyWindow(window);
                IMG_Quit();
                TTF_Quit();
                SDL_Quit();
                return 2;
            }
            Stage& stage = game->stage();

            auto toContent = [&](float px, float py) {
                return Vec2{(px - box.offsetX) / box.scale, (py - box.offsetY) / box.scale};
            };
            // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
            auto mouseToPixels = [&](int mx, int my) {
                int winW = 1, winH = 1;
                SDL_GetWindowSize(window, &winW, &winH);
                return toContent(mx * static_cast<float>(pw) / winW, my * static_cast<float>(ph) / winH);
            };

            bool running = true;
            bool textInputOn = false;
            SDL_StopTextInput();
            auto last = std::chrono::steady_clock::now();
            const auto frameTime = std::chrono::microseconds(1000000 / kFramesPerSecond);
#ifdef __EMSCRIPTEN__
            // In the browser the page calls one frame at a time; the loop ends by leaving the page.
            std::function<void()> frame = [&]() {
                if (!running || game->exitRequested()) {
                    emscripten_cancel_main_loop();
                    return;
                }
#else
            while (running && !game->exitRequested()) {
#endif
                const auto frameStart = std::chrono::steady_clock::now();
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    switch (e.type) {
                        case SDL_QUIT:
                        case SDL_APP_TERMINATING: running = false; break;
                        case SDL_MOUSEBUTTONDOWN:
                            if (e.button.button == SDL_BUTTON_LEFT) stage.pointerDown(mouseToPixels(e.button.x, e.button.y));
                            break;
                        case SDL_MOUSEMOTION:
                            if (e.motion.state & SDL_BUTTON_LMASK) stage.pointerMove(mouseToPixels(e.motion.x, e.motion.y));
                            break;
                        case SDL_MOUSEBUTTONUP:
                            if (e.button.button == SDL_BUTTON_LEFT) stage.pointerUp(mouseToPixels(e.button.x, e.button.y));
                            break;
                        case SDL_FINGERDOWN: stage.pointerDown(toContent(e.tfinger.x * pw, e.tfinger.y * ph)); break;
                        case SDL_FINGERMOTION: stage.pointerMove(toContent(e.tfinger.x * pw, e.tfinger.y * ph)); break;
                        case SDL_FINGERUP: stage.pointerUp(toContent(e.tfinger.x * pw, e.tfinger.y * ph)); break;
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
                                if (picker.isOpen()) picker.answer(e.drop.file);
                                SDL_free(e.drop.file);
                            }
                            break;
                        case SDL_WINDOWEVENT:
                            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                                SDL_GetRendererOutputSize(renderer, &pw, &ph);
                                box = letterboxFor(area, pw, ph);
                            }
                            break;
                        default: break;
                    }
                    stage.flush();
                }
                const auto now = std::chrono::steady_clock::now();
                const double ms = std::min(100.0, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                stage.tick(ms);

                // The keyboard is up while a text field has the focus.
                const bool wantText = stage.focusedFieldBox().has_value();
                if (wantText != textInputOn) {
                    textInputOn = wantText;
                    if (wantText) {
                        // The input method's window opens next to the field being typed in.
                        if (auto r = stage.focusedFieldBox()) {
                            int winW = 1, winH = 1;
                            SDL_GetWindowSize(window, &winW, &winH);
                            const float toPoints = static_cast<float>(winW) / std::max(1, pw);
                            SDL_Rect rect{static_cast<int>((box.offsetX + r->x * box.scale) * toPoints),
                                          static_cast<int>((box.offsetY + r->y * box.scale) * toPoints),
                                          static_cast<int>(r->w * box.scale * toPoints),
                                          static_cast<int>(r->h * box.scale * toPoints)};
                            SDL_SetTextInputRect(&rect);
                        }
                        SDL_StartTextInput();
                    } else {
                        SDL_StopTextInput();
                    }
                }

                textContext().scale = box.scale;
                canvas->beginFrame(area, box, Color::hex(0x11131b));
                stage.render(*canvas, box);
                canvas->endFrame();
                SDL_RenderPresent(renderer);
#ifdef __EMSCRIPTEN__
                (void)frameStart;
                (void)frameTime;
            };
            // The locals above stay alive: the simulated endless loop never returns here.
            emscripten_set_main_loop_arg([](void* f) { (*static_cast<std::function<void()>*>(f))(); }, &frame,
                                         kFramesPerSecond, 1);
#else
                const auto spent = std::chrono::steady_clock::now() - frameStart;
                if (spent < frameTime)
                    SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(frameTime - spent).count()));
            }
#endif
            game->exit();
            game.reset();
        }
        textContext().canvas = nullptr;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return code;
}

}  // namespace versario
