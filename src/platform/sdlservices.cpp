// SDL2 device services.
#include "platform/sdlservices.h"

#include <SDL.h>

#include <cstdio>


namespace versario {

// Plays sounds through SDL_mixer and shows alerts as SDL message boxes. Whether the device opened
// decides everything after: without it, play and stop do nothing. A sound is loaded at its first
// play and kept until the destructor. An alert holds show until it is answered, and the answer
// goes out through post_.
SdlAudio::SdlAudio(std::string audioDir) : dir_(std::move(audioDir)) {
    // The sounds are Ogg Vorbis.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        std::fprintf(stderr, "sound: no Ogg Vorbis decoder (%s)\n", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        open_ = true;
        Mix_AllocateChannels(8);
    } else {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", Mix_GetError());
    }
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Halted first, since a playing channel still reads its chunk; the chunks are then freed while
    // the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [n, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

void SdlAudio::play(const std::string& name, int channel, bool loop) {
    if (!open_) return;
    // The first use of a name inserts null; a failed load leaves it null, so the next play tries
    // the file again.
    Mix_Chunk*& chunk = chunks_[name];
    if (!chunk) {
        const std::string path = dir_ + "/" + name + ".ogg";
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            std::fprintf(stderr, "sound: cannot load %s\n", path.c_str());
            return;
        }
    }
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::stop(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

void SdlAlerts::show(AlertSpec spec, std::function<void(int)> onButton) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < spec.buttons.size(); ++i) {
        Uint32 flags = 0;
        // With two buttons, Escape answers 0 and Return answers 1; a single button gets both keys.
        if (i + 1 == spec.buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(i), spec.buttons[i].c_str()});
    }
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window_, spec.title.c_str(), spec.message.c_str(),
                            static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) pressed = 0;
    if (pressed < 0) pressed = 0;  // closed without a button: the first (the "no") answer
    if (onButton) post_([onButton, pressed] { onButton(pressed); });
}

}  // namespace versario
