// Recording a song: its title, genre and album, up to two paid guests and the studio, with the
// running cost beside the create button. The same screen records a remix of a released song: its
// title, genre and guests are kept as fixed texts and only its empty guest slots can be filled.
// In prison or after death a new song cannot be recorded; a remix still can.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/saturating.h"
#include "rules/refusal.h"
#include "rules/songcreation.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/showcase.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum {
    kNewSong,
    kRemix,
    kGuests,
    kRecording,
    kTitle,
    kGenre,
    kCost,
    kYourStudio,
    kRentStudio,
    kInPrison,
    kIsDead,
};
const TextTable kTexts(
    "newsong",
    {
        {"NEW SONG", "NOWY UTWÓR", "NEUER SONG", "NUEVA CANCIÓN", "NOUVEAU MORCEAU"},
        same("REMIX"),
        {"GUESTS", "GOŚCIE", "GÄSTE", "INVITADOS", "INVITÉS"},
        {"RECORDING", "NAGRANIE", "AUFNAHME", "GRABACIÓN", "ENREGISTREMENT"},
        {"TITLE", "TYTUŁ", "TITEL", "TÍTULO", "TITRE"},
        {"GENRE", "GATUNEK", "GENRE", "GÉNERO", "GENRE"},
        {"COST", "KOSZT", "KOSTEN", "COSTE", "COÛT"},
        {"Your Studio", "Twoje studio", "Dein Studio", "Tu estudio", "Ton studio"},
        {"Rent Studio", "Wynajmij studio", "Studio mieten", "Alquilar estudio", "Louer un studio"},
        {"{0} is in prison", "{0} jest w więzieniu", "{0} ist im Gefängnis", "{0} está en la cárcel",
         "{0} est en prison"},
        {"{0} is dead", "{0} nie żyje", "{0} ist tot", "{0} ha muerto", "{0} est mort"},
    });

// The English names the studio picker shows in every language.
constexpr const char* kLabelStudio = "Label Studio";

// A studio quality as the picker shows it: whole numbers plain, others with one decimal.
std::string percentText(double quality) {
    const double tenths = std::round(shownFigure(quality, kShownPercentLimit) * 10);
    const long whole = std::lround(tenths / 10);
    if (std::fmod(tenths, 10) == 0) return std::to_string(whole);
    return fmt::format("{:.1f}", tenths / 10);
}

class NewSongScene : public Scene {
  public:
    NewSongScene(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        form_ = readSongForm(db(), slot(), songModeFromCode(args().mode), args().song);
        draft_.emplace(form_);

        addBackground(*this);
        header_ = addHeaderBar(*this, lang(), form_.week, form_.year, form_.cash, form_.weekpoints);
        const bool closed = form_.cannotRecord() || !form_.exists;
        // Back on the left, the running cost in the middle, the create button on the right.
        std::function<void()> onCreate;
        if (!closed) onCreate = [this] { record(); };
        cost_ = addCostFooter(*this, kTexts.get(lang(), kCost) + ": $", draft_->cost(),
                              [this] { stage().open("third"); }, std::to_string(kSongEnergy), "images/energy.png",
                              "accept", std::move(onCreate))
                    .cost;
        cost_->setOutOfReach(!cashCovers(form_.cash, draft_->cost()));
        if (closed) {
            if (form_.exists) showWhyNot();
            return;
        }
        buildForm();
    }

  private:
    // The running cost, in the warning tone while the cash does not cover it.
    void showCost() {
        cost_->setOutOfReach(!cashCovers(form_.cash, draft_->cost()));
        cost_->show(draft_->cost());
    }

    // In prison or dead: the artist's name and why, in the middle of the screen.
    void showWhyNot() {
        const bool dead = form_.jail == Career::dead;
        const float cy = (kHeaderHeight + h - kBackBand) / 2;
        auto& icon = add<Image>(dead ? "images/gravestone.png" : "images/lock.png", w / 2, cy - 46, 56, 56);
        icon.centred();
        icon.color = dead ? theme::kMuted : theme::kDeny;
        addCentredLabel(*this, format(lang(), kTexts, dead ? kIsDead : kInPrison, form_.name), w / 2, cy - 6,
                        Face::Bold, 17, theme::kText, w - 2 * theme::kMargin - 24);
    }

    void buildForm() {
        const float t = roominess(h);
        // Artists' names and typed album titles are long: the pickers take most of the row.
        const auto style = FormPanel::Style::roomyForNames(t);
        Column col(*this, kHeaderHeight + between(6, 14, t), kBackBand, 360);
        const bool remix = draft_->mode() == SongMode::remix;

        // The song: title, genre and album.
        auto& song = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        song.heading(kTexts.get(lang(), remix ? kRemix : kNewSong),
                     remix ? "images/remix.png" : "images/song.png");
        if (remix) {
            song.fixed(kTexts.get(lang(), kTitle), draft_->fixedTitle(), "title");
            song.fixed(kTexts.get(lang(), kGenre), draft_->genreText(), "genre");
        } else {
            title_ = &song.field(kTexts.get(lang(), kTitle), std::string(kUntitled), "title");
            std::vector<std::string> genres;
            for (const Genre& g : kGenres) genres.emplace_back(g.name);
            // The four genres are one fixed list, set at one size on one line: the panel's whole
            // width under their label gives the longest of them room at the size of the values
            // around it.
            ArrowPickerStyle oneSize = style.picker;
            oneSize.oneSize = true;
            genre_ = &song.widePicker(kTexts.get(lang(), kGenre), "genre", genres,
                                      static_cast<size_t>(draft_->genre() - 1), oneSize);
            genre_->onChange = [this](size_t i) { genreMoved(static_cast<int>(i) + 1); };
        }
        std::vector<std::string> albums;
        for (const AlbumChoice& a : form_.albums) albums.push_back(a.name);
        album_ = &song.picker("ALBUM", "album", albums, 0);
        album_->onChange = [this](size_t i) {
            draft_->moveAlbum(static_cast<int>(i) - draft_->albumIndex());
        };

        // The guests: a picker for each empty slot, a remix's kept guests as fixed texts.
        const GuestsPanel guests =
            addGuestsPanel(*this, col.left(), col.width(), style, kTexts.get(lang(), kGuests), draft_->feat(1),
                           draft_->feat(2), draft_->roster().names(), [this](int slot, size_t i) {
                               draft_->moveFeat(slot, static_cast<int>(i) + 1 - draft_->feat(slot).position);
                               showCost();
                           });
        feats_ = guests.pickers;

        // The studio.
        auto& recording = add<FormPanel>(stage(), col.left(), 0, col.width(), style);
        recording.heading(kTexts.get(lang(), kRecording), "images/studio.png");
        std::vector<std::string> studios;
        for (const StudioOption& s : form_.studios) studios.push_back(studioText(s));
        studio_ = &recording.picker("STUDIO", "studio", studios, static_cast<size_t>(draft_->studioIndex()));
        studio_->onChange = [this](size_t i) {
            draft_->moveStudio(static_cast<int>(i) - draft_->studioIndex());
            showCost();
        };

        // A tall screen keeps the panels together, a little above the middle of what is left.
        col.spring(0.4f).add(song).gap(theme::kGap, 1, 14).add(*guests.panel).gap(theme::kGap, 1, 14).add(recording);
        col.spring(0.6f).place();
    }

    std::string studioText(const StudioOption& s) const {
        const std::string name = s.kind == StudioKind::own      ? kTexts.get(lang(), kYourStudio)
                                 : s.kind == StudioKind::rented ? kTexts.get(lang(), kRentStudio)
                                                                : std::string(kLabelStudio);
        return name + " (" + percentText(s.quality) + "%)";
    }

    // A new genre: its roster, both guests back on "-", the artist's own studio, no cost.
    void genreMoved(int genre) {
        draft_->moveGenre(genre - draft_->genre());
        for (ArrowPicker* p : feats_)
            if (p) p->setValues(draft_->roster().names(), 0);
        studio_->select(static_cast<size_t>(draft_->studioIndex()));
        showCost();
    }

    void record() {
        const SongResult r =
            createSong(db(), slot(), *draft_, title_ ? title_->text : std::string(), stage().rng());
        switch (r.outcome) {
            case SongOutcome::created:
                stage().open("third", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                return;
            case SongOutcome::notEnoughCash:
            case SongOutcome::notEnoughEnergy:
            case SongOutcome::featuresRefused:
                shakeRefused(stage(), header_, refusalOf(r.outcome));
                return;
            case SongOutcome::cannotRecord:
                return;  // refused without a word
            case SongOutcome::failed:
                alertSongNotSaved(stage(), lang());
                return;
        }
    }

    SongForm form_;
    std::optional<SongDraft> draft_;
    HeaderBar header_;
    CostLine* cost_ = nullptr;
    TextField* title_ = nullptr;
    ArrowPicker* genre_ = nullptr;
    ArrowPicker* album_ = nullptr;
    std::array<ArrowPicker*, 2> feats_{};
    ArrowPicker* studio_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("newsong", NewSongScene);

}  // namespace versario
