// Choosing the song a music video is shot for: the released songs, newest release first. A song
// may be filmed again; features on other artists' songs are not offered.
#include "rules/musicvideo.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("video1", {
    same("MUSIC VIDEO"),
    {"Release a song to shoot a video for it.", "Wydaj utwór, aby nakręcić do niego teledysk.",
     "Veröffentliche einen Song, um ein Video dazu zu drehen.", "Lanza una canción para grabarle un videoclip.",
     "Sors un titre pour lui tourner un clip."},
});

class VideoSongChooser : public Scene {
public:
    VideoSongChooser(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const auto songs = readVideoSongs(db(), slot());
        ChooserList list = addChooserList(*this, "images/camera.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kTitle));
        Stage* stage = &this->stage();
        for (const VideoSong& s : songs)
            addChooserRow(list, s.title, "", [stage, id = s.id] {
                stage->open("video2", SceneArgs{.id = static_cast<int64_t>(id), .song = id}, Leave::Discard,
                            {Effect::SlideFromRight, 300});
            });
        if (songs.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/video.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }
};

}  // namespace

VERSARIO_SCENE("video1", VideoSongChooser);

}  // namespace versario
