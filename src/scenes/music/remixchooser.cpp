// The remix chooser: the released songs that still have a free featured-artist slot, newest first,
// each with the album it came out on. Choosing one opens the song-creation screen in remix mode.
#include <memory>
#include <vector>

#include "rules/remixchoices.h"
#include "rules/songcreation.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kEmpty };
const TextTable kTexts("remix", {
    {"REMIX", "REMIKS", "REMIX", "REMIX", "REMIX"},
    {"Release a song with a free guest spot to remix it here.",
     "Wydaj utwór z wolnym miejscem na gościa, aby go tu zremiksować.",
     "Veröffentliche einen Song mit freiem Gastplatz, um ihn hier zu remixen.",
     "Lanza una canción con un hueco libre para invitados y remézclala aquí.",
     "Sors un titre avec une place d'invité libre pour le remixer ici."},
});

class RemixChooser : public Scene {
public:
    RemixChooser(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        const auto choices = readRemixChoices(db(), slot());
        ChooserList list =
            addChooserList(*this, "images/remix.png", [this] { stage().open("third"); }, kTexts.get(lang(), kTitle));
        Stage* stage = &this->stage();
        const bool canRecord = sceneRegistry().count("newsong") > 0;
        for (const RemixChoice& c : choices) {
            ChooserRow& row = addChooserRow(list, c.title, c.subline, [stage, id = c.id] {
                stage->open("newsong", SceneArgs{.mode = kRemixMode, .song = id}, Leave::Discard,
                            {Effect::SlideFromRight, 300});
            });
            row.sublineFace = Face::Italic;
            // Until the game can record songs, the songs are shown but cannot be chosen.
            row.enabled = canRecord;
        }
        if (choices.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/remix.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }
};

}  // namespace

VERSARIO_SCENE("remix", RemixChooser);

}  // namespace versario
