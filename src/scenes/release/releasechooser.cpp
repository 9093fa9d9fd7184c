// The release chooser: singles or albums, each leading to the screen that browses what is
// waiting and releases the one shown.
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/screentitle.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// The scene holds no state and touches no data: it places two menu buttons in a column and ties
// each to the scene it opens. Both lead onward with the same slide from the right, and the back
// button returns to "third".
enum { kTitle, kSingles, kSinglesLine, kAlbums, kAlbumsLine };
const TextTable kTexts("release", {
    {"RELEASE", "WYDAJ", "RELEASEN", "LANZAR", "SORTIR"},
    {"SINGLES", "SINGLE", "SINGLES", "SENCILLOS", "SINGLES"},
    {"Put out a song on its own", "Wydaj utwór jako singiel", "Bring einen Song einzeln raus",
     "Lanza una canción por separado", "Sors un titre tout seul"},
    {"ALBUMS", "ALBUMY", "ALBEN", "ÁLBUMES", "ALBUMS"},
    {"Put out an EP, an LP or a 2LP", "Wydaj EP, LP lub 2LP", "Bring eine EP, ein LP oder ein 2LP raus",
     "Lanza un EP, un LP o un 2LP", "Sors un EP, un LP ou un 2LP"},
});

class ReleaseChooser : public Scene {
public:
    ReleaseChooser(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/release.png");
        Column col(*this, title, kBackBand, 420);
        // One height serves both buttons, taken between 64 and 76 according to how roomy the
        // screen is, so they stay a matching pair.
        const float bh = between(64, 76, t);
        Button& singles = addMenuButton(*this, col.left(), 0, col.width(), bh, kTexts.get(lang(), kSingles),
                                        "images/song.png", kTexts.get(lang(), kSinglesLine));
        Button& albums = addMenuButton(*this, col.left(), 0, col.width(), bh, kTexts.get(lang(), kAlbums),
                                       "images/album.png", kTexts.get(lang(), kAlbumsLine));
        singles.id = "singles";
        albums.id = "albums";
        // The names given here must match those the two release scenes are registered under.
        leadTo(stage(), singles, "releasesingle", {}, {Effect::SlideFromRight, 300});
        leadTo(stage(), albums, "releasealbum", {}, {Effect::SlideFromRight, 300});
        // Both buttons were created at y 0 and would overlap there; the column gives them their
        // real positions, in the order they are added.
        col.add(singles).gap(between(10, 14, t)).add(albums).spring().place();
        addBackButton(*this, [this] { stage().open("third"); });
    }
};

}  // namespace

VERSARIO_SCENE("release", ReleaseChooser);

}  // namespace versario
