// The cover tile, the foot note and the alerts that something was not saved.
#include "ui/showcase.h"

#include "ui/covers.h"

#include <algorithm>
#include <filesystem>

#include "data/common.h"
#include "data/db.h"
#include "ui/covers.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {

// Builds a framed cover picture, a centred foot message and the alert for a song that was not
// saved. CoverTile and FootNote add their children once, in the constructor, and keep pointers to
// them, so later calls change those children in place. coverFile() picks the picture that a tile
// can be given.
float coverSide(float room) { return std::min(room - 2 * theme::kPad, kCoverLargest); }

CoverTile::CoverTile(const std::string& picture, float cx, float y, float side) : Node(cx, y, side, side) {
    anchored(0.5f, 0);
    frame_ = &add<Box>(0, 0, side, side, theme::kPanelDark, 8);
    frame_->border = 1;
    frame_->borderColor = Color{1, 1, 1, 0.12f};
    image_ = &add<Image>(picture, 3, 3, side - 6, side - 6);
    image_->fit = true;
}

void CoverTile::setCover(const std::string& picture) { image_->picture = picture; }

// The image keeps its corner at 3, 3, so its side must stay 6 less than the frame's: side 120
// gives a picture of 114 with a rim of 3 all round.
void CoverTile::setSide(float side) {
    w = h = side;
    frame_->w = frame_->h = side;
    image_->w = image_->h = side - 6;
}

namespace {

enum { kSongNotSaved };
const TextTable kTexts("showcase", {
    {"The song could not be saved. Nothing was spent.", "Nie udało się zapisać utworu. Nic nie wydano.",
     "Der Song konnte nicht gespeichert werden. Es wurde nichts ausgegeben.",
     "No se pudo guardar la canción. No se ha gastado nada.",
     "Le morceau n'a pas pu être enregistré. Rien n'a été dépensé."},
});

}  // namespace

void alertSongNotSaved(Stage& stage, Lang lang) {
    stage.alerts().show({kCommon.get(lang, common::kCannotSave), kTexts.get(lang, kSongNotSaved),
                         {kCommon.get(lang, common::kOk)}},
                        [](int) {});
}

FootNote::FootNote(float cx, float cy, float width) : Node(cx, cy, width, 0) {
    label_ = &add<Label>("", Face::Bold, 12, theme::kDeny);
}

void FootNote::show(const std::string& text) {
    // An earlier long message may have left the label smaller, so the size goes back to 12 before
    // this one is fitted.
    label_->size = 12;
    label_->setText(text);
    shrinkToFit(*label_, w, 9);
    label_->at(-label_->w / 2, -label_->h / 2);
}

std::string coverFile(const std::string& documents, const std::string& kind, int64_t id) {
    if (documents.empty()) return kStandInCover;
    return kind == "album" ? albumCoverPicture(documents, AlbumId{id})
                           : songCoverPicture(documents, SongId{id}, kSinglesAlbum);
}

}  // namespace versario
