// Editing songs: the unreleased songs, newest first; a song chosen turns the screen into its edit
// form: the cash and energy, a new title, a picker over the genre's roster for each empty guest
// slot (a slot that holds an artist stays as it is), the running cost and the save button, which
// takes 5 energy points.
#include <optional>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "rules/editing.h"
#include "rules/refusal.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/listscreen.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// These values index the rows of kTexts, so both lists must keep the same order: kEditSongs is 0
// and picks the first row, kCost is 6 and picks the last.
enum { kEditSongs, kEmpty, kEditSong, kTitle, kGenre, kGuests, kCost };
const TextTable kTexts(
    "editname",
    {
        {"EDIT SONGS", "EDYTUJ UTWORY", "SONGS BEARBEITEN", "EDITAR CANCIONES", "MODIFIER LES TITRES"},
        {"No songs are waiting for release.\nRecord one with CREATE.",
         "Żaden utwór nie czeka na wydanie.\nNagraj jeden przez STWÓRZ.",
         "Kein Song wartet auf die Veröffentlichung.\nNimm einen mit ERSTELLEN auf.",
         "Ninguna canción espera su lanzamiento.\nGraba una con CREAR.",
         "Aucun titre n'attend sa sortie.\nEnregistres-en un avec CRÉER."},
        {"EDIT SONG", "EDYTUJ UTWÓR", "SONG BEARBEITEN", "EDITAR CANCIÓN", "MODIFIER LE TITRE"},
        {"TITLE", "TYTUŁ", "TITEL", "TÍTULO", "TITRE"},
        {"GENRE", "GATUNEK", "GENRE", "GÉNERO", "GENRE"},
        {"GUESTS", "GOŚCIE", "GÄSTE", "INVITADOS", "INVITÉS"},
        {"COST", "KOSZT", "KOSTEN", "COSTE", "COÛT"},
    });

class EditSong : public Scene {
public:
    EditSong(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        // A default id means that no song has been chosen yet. When an id is given but
        // readEditableSong returns nothing, control falls through to the list, so the form is
        // never built without a song.
        if (args().song != SongId{}) {
            if (auto song = readEditableSong(db(), slot(), args().song)) {
                buildForm(*song);
                return;
            }
        }
        buildList();
    }

private:
    void buildList() {
        ChooserList list = addChooserList(*this, "images/songedit.png", [this] { stage().open("third"); },
                                          kTexts.get(lang(), kEditSongs));
        const auto songs = readUnreleasedSongs(db(), slot());
        Stage* stage = &this->stage();
        for (const SongEntry& s : songs) {
            // The form replaces the list on the same screen.
            addChooserRow(list, s.title, "", [stage, id = s.id] { stage->open("editname", SceneArgs{.song = id}); });
        }
        if (songs.empty()) {
            const ListView& view = *list.list;
            addEmptyNote(*this, "images/song.png", kTexts.get(lang(), kEmpty), w / 2, view.y + view.h * 0.25f,
                         w - 4 * theme::kMargin);
        }
    }

    void buildForm(const EditableSong& song) {
        edit_.emplace(song);
        const DataRow d = readData(db(), slot());
        header_ = addHeaderBar(*this, lang(), d.week, d.year, d.cash, d.weekpoints, false);
        footer_ = addCostFooter(*this, kTexts.get(lang(), kCost) + ": $", edit_->cost(),
                                [this] { stage().open("third"); }, std::to_string(kEditEnergy),
                                "images/energy.png", "accept", [this] { save(); });
        cash_ = d.cash;
        footer_.cost->setOutOfReach(!cashCovers(cash_, edit_->cost()));

        const float t = roominess(h);
        // Artists' names are long: the pickers take most of the row.
        const auto style = FormPanel::Style::roomyForNames(t);
        Column col(*this, kHeaderHeight + between(6, 14, t), kBackBand, 360);

        auto& songPanel = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        songPanel.heading(kTexts.get(lang(), kEditSong), "images/edit.png");
        title_ = &songPanel.field(kTexts.get(lang(), kTitle), song.title, "title");
        // The genre stays as recorded; its roster is the one the pickers offer.
        songPanel.fixed(kTexts.get(lang(), kGenre), song.genre, "genre");

        const GuestsPanel guests =
            addGuestsPanel(*this, col.left(), col.width(), style, kTexts.get(lang(), kGuests), edit_->feat(1),
                           edit_->feat(2), edit_->roster().names(), [this](int slot, size_t i) {
                               edit_->moveFeat(slot, static_cast<int>(i) + 1 - edit_->feat(slot).position);
                               // In the warning tone while the cash does not cover it.
                               footer_.cost->setOutOfReach(!cashCovers(cash_, edit_->cost()));
                               footer_.cost->show(edit_->cost());
                           });
        col.spring(0.4f).add(songPanel).gap(theme::kGap, 1, 14).add(*guests.panel);
        col.spring(0.6f).place();
    }

    // Only a stored edit leaves the screen. After a refusal or a failure the form stays open with
    // edit_ and the title field untouched, so the player can change something and press save
    // again.
    void save() {
        const EditResult r = saveSongEdit(db(), slot(), *edit_, title_->text);
        switch (r.outcome) {
            case EditOutcome::saved:
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                return;
            case EditOutcome::notEnoughCash:
            case EditOutcome::notEnoughEnergy:
            case EditOutcome::featuresRefused:
                shakeRefused(stage(), header_, refusalOf(r.outcome));
                return;
            case EditOutcome::failed:
                alertSongNotSaved(stage(), lang());
                return;
        }
    }

    std::optional<SongEdit> edit_;
    int64_t cash_ = 0;
    HeaderBar header_;
    CostFooter footer_;
    TextField* title_ = nullptr;
};

}  // namespace

// The list rows open this scene by the same name, so a rename has to reach buildList too.
VERSARIO_SCENE("editname", EditSong);

}  // namespace versario
