// The ways to the saves screen (see savesbutton.h).
#include "ui/savesbutton.h"

#include "data/common.h"
#include "platform/carry.h"
#include "ui/theme.h"

namespace versario {

namespace {
// Builds two tappable nodes that open the saves scene: a round corner button and a one-line
// warning. Both ask the stage's carrier service whether the storage may be cleared; the answer
// only recolours the button, but it decides whether the line exists at all. Each tap hands the
// saves scene a scene name as its text argument.
const TextTable kTexts("savesbutton", {
    {"This browser may clear your saves: export them", "Przeglądarka może usunąć zapisy: wyeksportuj je",
     "Der Browser kann deine Spielstände löschen: exportiere sie", "El navegador puede borrar tus partidas: expórtalas",
     "Le navigateur peut effacer tes sauvegardes : exporte-les"},
});

// With no carrier service the answer is false, so a warning needs an explicit MayBeCleared.
bool mayBeCleared(Stage& stage) {
    const SaveCarrier* carrier = stage.services().carrier;
    return carrier && carrier->storageKept() == StorageKept::MayBeCleared;
}
}  // namespace

Button& addSavesCornerButton(Scene& scene, const std::string& from, float bottomGap) {
    const float size = 40;
    auto& b = scene.add<Button>(scene.w - theme::kMargin - size / 2, scene.h - bottomGap - size / 2, size, size);
    b.centred();
    b.id = "saves";
    const bool warn = mayBeCleared(scene.stage());
    b.add<Box>(0, 0, size, size, warn ? theme::kDeny.withAlpha(0.3f) : theme::kPanelLight, size / 2);
    auto& icon = b.add<Image>("images/saves.png", size / 2, size / 2, 26, 26);
    icon.centred();
    icon.color = warn ? theme::kDeny : theme::kText;
    // The tap comes after this function has returned, so it keeps the stage's address and its own
    // copy of from.
    Stage* stage = &scene.stage();
    b.onTap = [stage, from] { stage->open("saves", SceneArgs{.text = from}); };
    return b;
}

float addStorageWarning(Stage& stage, Node& parent, float x, float y, float w, Lang lang) {
    if (!mayBeCleared(stage)) return y;
    // With y at 100 the line stands at 104 and the result is 104 plus its height.
    y += 4;
    auto& line = parent.add<Button>(x, y, w, theme::kTouch);
    line.id = "storage-warning";
    auto& text = line.add<Label>(kTexts.get(lang, 0), Face::Bold, 12, theme::kDeny, Align::Center, w);
    text.at(0, (theme::kTouch - text.h) / 2);
    Stage* s = &stage;
    line.onTap = [s] { s->open("saves", SceneArgs{.text = "options"}); };
    return y + line.h;
}

}  // namespace versario
