// The saves button (see savesbutton.h).
#include "ui/savesbutton.h"

#include "data/common.h"
#include "platform/carry.h"
#include "ui/menubutton.h"
#include "ui/node.h"
#include "ui/theme.h"

namespace versario {

namespace {
enum { kSaves, kMayBeCleared };
const TextTable kTexts("savesbutton", {
    {"SAVES", "ZAPISY", "SPIELSTÄNDE", "PARTIDAS", "SAUVEGARDES"},
    {"This browser may clear them: export them", "Przeglądarka może je usunąć: eksportuj je",
     "Der Browser kann sie löschen: exportiere sie", "El navegador puede borrarlas: expórtalas",
     "Le navigateur peut les effacer : exporte-les"},
});
}  // namespace

namespace {
bool mayBeCleared(Stage& stage) {
    const SaveCarrier* carrier = stage.services().carrier;
    return carrier && carrier->storageKept() == StorageKept::MayBeCleared;
}
}  // namespace

float addStorageWarning(Stage& stage, Node& parent, float x, float y, float w, Lang lang) {
    if (!mayBeCleared(stage)) return y;
    y += 4;
    auto& line = parent.add<Label>(kTexts.get(lang, kMayBeCleared), Face::Bold, 12, theme::kDeny, Align::Center, w);
    line.id = "storage-warning";
    line.at(x, y);
    return y + line.h;
}

Button& addSavesButton(Stage& stage, Node& parent, float x, float y, float w, float h, Lang lang) {
    const bool mayBeCleared = versario::mayBeCleared(stage);
    MenuButtonStyle look;
    if (mayBeCleared) {
        look.tile = theme::kDeny.withAlpha(0.16f);
        look.icon = theme::kDeny;
    }
    auto& button = addMenuButton(parent, x, y, w, h, kTexts.get(lang, kSaves), "images/history.png", "", look);
    button.id = "saves";
    button.onTap = [&stage] { stage.open("saves"); };
    return button;
}

}  // namespace versario
