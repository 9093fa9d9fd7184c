// The cover picker's chooser layer and what its answers lead to.
#include "ui/photochooser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "platform/services.h"
#include "rules/covers.h"
#include "ui/canvas.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum {
    kTitle, kFrom, kDrop, kEmpty, kNoFolder, kNotAPicture, kUnreadable, kNotSaved, kChooseFile, kFileWindow,
    kTooLargeTitle, kTooLarge, kCannotReadTitle, kCannotRead
};
const TextTable kTexts(
    "photochooser",
    {
        {"CHOOSE A PHOTO", "WYBIERZ ZDJĘCIE", "FOTO WÄHLEN", "ELIGE UNA FOTO", "CHOISIS UNE PHOTO"},
        {"Your pictures, from this folder:", "Twoje zdjęcia z tego folderu:", "Deine Bilder aus diesem Ordner:",
         "Tus imágenes, de esta carpeta:", "Tes images, depuis ce dossier :"},
        {"Or drop a picture onto the window.", "Albo upuść zdjęcie na okno gry.",
         "Oder zieh ein Bild auf das Fenster.", "O arrastra una imagen a la ventana.",
         "Ou dépose une image sur la fenêtre."},
        {"No pictures in this folder yet.", "W tym folderze nie ma jeszcze zdjęć.",
         "In diesem Ordner sind noch keine Bilder.", "Aún no hay imágenes en esta carpeta.",
         "Pas encore d'images dans ce dossier."},
        {"No pictures folder was found.", "Nie znaleziono folderu ze zdjęciami.",
         "Es wurde kein Bilderordner gefunden.", "No se ha encontrado ninguna carpeta de imágenes.",
         "Aucun dossier d'images n'a été trouvé."},
        {"NOT A PICTURE", "TO NIE JEST ZDJĘCIE", "KEIN BILD", "NO ES UNA IMAGEN", "CE N'EST PAS UNE IMAGE"},
        {"This file is not a picture the game can read. The cover was not changed.",
         "Gra nie może odczytać tego pliku jako zdjęcia. Okładka się nie zmieniła.",
         "Diese Datei ist kein Bild, das das Spiel lesen kann. Das Cover wurde nicht geändert.",
         "El juego no puede leer este archivo como imagen. La portada no ha cambiado.",
         "Ce fichier n'est pas une image que le jeu peut lire. La pochette n'a pas changé."},
        {"The cover could not be saved. The one before stays.",
         "Nie udało się zapisać okładki. Poprzednia zostaje.",
         "Das Cover konnte nicht gespeichert werden. Das vorige bleibt.",
         "No se pudo guardar la portada. Se queda la anterior.",
         "La pochette n'a pas pu être enregistrée. L'ancienne reste."},
        {"CHOOSE A FILE", "WYBIERZ PLIK", "DATEI WÄHLEN", "ELIGE UN ARCHIVO", "CHOISIS UN FICHIER"},
        {"Your browser's file window opens to choose a picture.",
         "Otwiera się okno plików przeglądarki, aby wybrać zdjęcie.",
         "Das Dateifenster des Browsers öffnet sich, um ein Bild zu wählen.",
         "Se abre la ventana de archivos del navegador para elegir una imagen.",
         "La fenêtre de fichiers du navigateur s'ouvre pour choisir une image."},
        {"PICTURE TOO LARGE", "ZDJĘCIE ZA DUŻE", "BILD ZU GROSS", "IMAGEN DEMASIADO GRANDE", "IMAGE TROP GRANDE"},
        {"This picture has more pixels than the game can open (over 100 megapixels). The cover was not changed.",
         "To zdjęcie ma więcej pikseli, niż gra może otworzyć (ponad 100 megapikseli). Okładka się nie zmieniła.",
         "Dieses Bild hat mehr Pixel, als das Spiel öffnen kann (über 100 Megapixel). Das Cover wurde nicht "
         "geändert.",
         "Esta imagen tiene más píxeles de los que el juego puede abrir (más de 100 megapíxeles). La portada no ha "
         "cambiado.",
         "Cette image a plus de pixels que le jeu ne peut en ouvrir (plus de 100 mégapixels). La pochette n'a pas "
         "changé."},
        {"CANNOT READ THE PICTURE", "NIE MOŻNA ODCZYTAĆ ZDJĘCIA", "BILD NICHT LESBAR", "NO SE PUEDE LEER LA IMAGEN",
         "IMAGE ILLISIBLE"},
        {"This picture could not be read: the game may not open it, or the storage failed. The cover was not "
         "changed.",
         "Nie udało się odczytać tego zdjęcia: gra nie ma do niego dostępu albo zawiódł nośnik. Okładka się nie "
         "zmieniła.",
         "Dieses Bild konnte nicht gelesen werden: Das Spiel darf es nicht öffnen, oder der Speicher hat versagt. "
         "Das Cover wurde nicht geändert.",
         "No se pudo leer esta imagen: el juego no tiene permiso para abrirla o ha fallado el almacenamiento. La "
         "portada no ha cambiado.",
         "Cette image n'a pas pu être lue : le jeu n'a pas le droit de l'ouvrir, ou le stockage a échoué. La "
         "pochette n'a pas changé."},
    });

constexpr int kColumns = 3;
// Thumbnail textures kept while the chooser is open: the rows near the view, and a few more.
constexpr size_t kKeptThumbnails = 72;
// Thumbnail textures made in one frame at most (each a small copy of pixels already decoded).
constexpr int kTexturesPerFrame = 6;

// The thumbnails of the open chooser. Each frame the tiles of the rows made (those near the view)
// say which photos they show; the shelf wishes the missing ones from the picker, nearest the view
// first (and those shown by their camera's preview, for the photo itself), and makes a few
// textures a frame from what the picker finished. Textures of photos no tile showed for a while
// go once more than kKeptThumbnails are kept, and all of them when the chooser closes.
class ThumbnailShelf : public Node {
public:
    // The running serial gives each shelf a key prefix of its own, so a chooser opened again does
    // not share texture names with the one before. The closing colon matters because the prefix is
    // used to forget textures: "thumb:1:" does not match the start of "thumb:12:".
    ThumbnailShelf(PhotoPicker& picker, float side) : picker_(picker), side_(side) {
        static uint64_t serial = 0;
        prefix_ = "thumb:" + std::to_string(++serial) + ":";
    }
    // Both sides are cleared: the picker's thumbnail work and the textures made here, which go in
    // one call because all their keys begin with prefix_. The shelf holds the picker by reference,
    // so the picker has to outlive it.
    ~ThumbnailShelf() override {
        picker_.dropThumbnails();
        if (Canvas* canvas = textContext().canvas) canvas->forgetPicture(prefix_);
    }

    struct Shown {
        const Picture* picture = nullptr;  // when it is made
        bool failed = false;               // the photo cannot be shown
    };
    // A tile shows photo this frame, distance units from the view's middle (inView when any of
    // it is inside the view).
    Shown show(const std::string& photo, float distance, bool inView) {
        seen_.emplace_back(distance, photo);
        auto it = entries_.find(photo);
        const bool made = it != entries_.end();
        if (inView) {
            ++counting_.inView;
            counting_.shown += made;
        }
        if (!made) return {};
        it->second.lastSeen = frame_;
        return {it->second.picture.ok() ? &it->second.picture : nullptr, it->second.failed};
    }
    void tick(double) override {
        ++frame_;
        counting_ = {};
        const int px = std::max(16, static_cast<int>(std::lround(side_ * textContext().scale)));
        std::sort(seen_.begin(), seen_.end());
        std::vector<std::string> wishes;
        for (const auto& [distance, photo] : seen_) {
            const auto it = entries_.find(photo);
            if (it == entries_.end() || it->second.preview) wishes.push_back(photo);
        }
        seen_.clear();
        if (wishes != wished_ || px != px_) {
            picker_.wantThumbnails(wishes, px);
            wished_ = std::move(wishes);
            px_ = px;
        }
        Canvas* canvas = textContext().canvas;
        Thumbnail t;
        for (int made = 0; canvas && made < kTexturesPerFrame && picker_.takeThumbnail(t); ++made) {
            Entry& e = entries_[t.photo];
            // A photo decoded after its preview keeps the preview when it cannot be read itself.
            if (e.picture.ok() && t.side <= 0) {
                e.preview = false;
                continue;
            }
            e.lastSeen = frame_;
            if (e.key.empty()) e.key = prefix_ + std::to_string(++made_) + "|";
            e.picture = t.side > 0 ? canvas->pictureFromPixels(e.key, t.side, t.side, t.rgb.data()) : Picture{};
            e.failed = !e.picture.ok();
            e.preview = t.preview && e.picture.ok();
            if (entries_.size() > kKeptThumbnails) letGoOldest(*canvas);
        }
    }
    size_t kept() const { return entries_.size(); }
    // The tiles of the frame last drawn (they tick after the shelf).
    ChooserTiles tiles() const { return counting_; }

private:
    struct Entry {
        Picture picture;
        bool failed = false;
        bool preview = false;  // the camera's preview, until the photo itself is decoded
        // The value of frame_ when a tile last showed the photo, or when its thumbnail arrived.
        uint64_t lastSeen = 0;
        std::string key;
    };
    // Scans all entries for the smallest lastSeen and drops that one, together with its texture.
    void letGoOldest(Canvas& canvas) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (oldest == entries_.end() || it->second.lastSeen < oldest->second.lastSeen) oldest = it;
        // A margin of one frame is left because tiles may report after the shelf has ticked, so
        // their marks can carry the number of the frame before. At frame 50 an entry last seen at
        // 49 stays and one from 48 may go. This also protects the pointers that tiles took in the
        // last frame.
        if (oldest == entries_.end() || oldest->second.lastSeen + 1 >= frame_) return;  // all of them in view
        // The texture goes first, since its key is stored in the entry that the next line erases.
        canvas.forgetPicture(oldest->second.key);
        entries_.erase(oldest);
    }

    PhotoPicker& picker_;
    float side_;
    std::string prefix_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::pair<float, std::string>> seen_;
    std::vector<std::string> wished_;
    ChooserTiles counting_;
    int px_ = 0;
    uint64_t frame_ = 0;
    uint64_t made_ = 0;
};

// A photo's thumbnail in its frame: a placeholder until the picture is made, the stand-in record
// for a photo that cannot be shown.
class PhotoTile : public Node {
public:
    PhotoTile(ThumbnailShelf& shelf, std::string photo, float x, float y, float side)
        : Node(x, y, side, side), shelf_(shelf), photo_(std::move(photo)) {}
    void tick(double) override {
        const Rect r = worldBounds();
        const float middle = r.y + r.h / 2;
        const Node* list = parent();
        while (list && !dynamic_cast<const ScrollView*>(list)) list = list->parent();
        const Rect view = list ? list->worldBounds() : r;
        const bool inView = r.y < view.y + view.h && r.y + r.h > view.y;
        shown_ = shelf_.show(photo_, std::abs(middle - (view.y + view.h / 2)), inView);
    }
    void draw(Canvas& c, const Affine& world, float alpha) override {
        if (shown_.picture) {
            c.drawPicture(world, w, h, *shown_.picture, color.withAlpha(alpha));
            return;
        }
        // The stand-in record, or a faint photo sign while the thumbnail is being made.
        const Picture p = c.picture(shown_.failed ? kNoPhoto : "images/photo.png");
        if (!p.ok()) return;
        const float s = shown_.failed ? w : w * 0.36f;
        c.drawPicture(world * Affine::translate((w - s) / 2, (h - s) / 2), s, s, p,
                      shown_.failed ? color.withAlpha(alpha) : theme::kMuted.withAlpha(0.35f * alpha));
    }

private:
    ThumbnailShelf& shelf_;
    std::string photo_;
    ThumbnailShelf::Shown shown_;
};

// One thumbnail: the picture in a rounded frame and its file name beneath; a tap answers the
// picker with it.
void addPhotoCell(Node& row, PhotoPicker& picker, ThumbnailShelf& shelf, const std::string& photo, size_t index,
                  float x, float side) {
    // The 18 units under the square hold the file name. The row height set in buildPickerLayer()
    // adds the same 18, so the two must change together.
    auto& cell = row.add<Button>(x, 0, side, side + 18);
    cell.id = "photo-" + std::to_string(index + 1);
    cell.add<Box>(0, 0, side, side, theme::kPanelLight, 8);
    cell.add<PhotoTile>(shelf, photo, 3, 3, side - 6);
    auto& name = cell.add<Label>(std::filesystem::path(photo).filename().string(), Face::Text, 10, theme::kMuted,
                                 Align::Center);
    // The name is shortened before its width is fixed, so a long file name stays on one line
    // within the cell.
    ellipsize(name, side);
    name.fixWidth(side).at(0, side + 4);
    PhotoPicker* p = &picker;
    // The handler keeps its own copy of the path, because the photo parameter is only a reference
    // and the tap comes much later.
    cell.onTap = [p, photo] { p->answer(photo); };
}

// Where the system has its own file chooser (the browser's): a sentence saying it opens, the
// button that opens it again (a closed window, a wrong picture), between the title and the foot.
void addSystemChooser(Node& layer, PhotoPicker& picker, Lang lang, float top, float bottom) {
    const float W = layer.w, m = theme::kMargin;
    const float panelW = std::min(W - 2 * m, 360.f);
    // The panel starts with no height; it gets one below, once the wrapped sentence has been
    // measured in the player's language.
    auto& panel = layer.add<Box>((W - panelW) / 2, 0, panelW, 0, theme::kPanel, theme::kRadius);
    constexpr float kDisc = 64;
    auto& disc = panel.add<Box>(panelW / 2 - kDisc / 2, 18, kDisc, kDisc, theme::kPanelLight, kDisc / 2);
    auto& icon = disc.add<Image>("images/file.png", kDisc / 2, kDisc / 2, 36, 36);
    icon.centred();
    icon.color = theme::kCard;
    const float textW = panelW - 2 * theme::kPad;
    auto& line = panel.add<Label>(kTexts.get(lang, kFileWindow), Face::Text, theme::kBodySize, theme::kText,
                                  Align::Center, textW);
    line.fixWidth(textW).at(theme::kPad, disc.y + kDisc + 14);
    panel.h = line.y + line.h + 20;

    const float buttonW = std::min(260.f, W - 2 * m);
    ActionButton choose = addActionButton(layer, W / 2, 0, buttonW, theme::kButtonHeight,
                                          kTexts.get(lang, kChooseFile), "images/photo.png", "choose-file");
    PhotoPicker* p = &picker;
    choose.button->onTap = [p] { p->browse(); };

    Column col(0, top, W, bottom);
    // The larger spring at the end leaves more of the spare height below the button than above the
    // panel, so the group sits a little over the middle.
    col.spring(1).add(panel).gap(18).add(*choose.row).spring(1.6f);
    col.place();
}

}  // namespace

ChooserTiles chooserTiles(const Node& layer) {
    for (const auto& child : layer.children())
        if (const auto* shelf = dynamic_cast<const ThumbnailShelf*>(child.get())) return shelf->tiles();
    return {};
}

// Starts the choice and returns at once; the result is handled in the callback. Without a picker
// service nothing happens and no message appears.
void pickCover(Stage& stage, Lang lang, const std::string& destPath) {
    PhotoPicker* picker = stage.services().picker;
    if (!picker) return;
    Stage* s = &stage;
    // The language and the path are captured by value, since the caller's variables may be gone
    // when the answer comes. The stage is held by pointer and must still exist then.
    picker->pick(destPath, [s, lang, destPath](PickOutcome outcome) {
        if (outcome == PickOutcome::saved) {
            // The same file name now holds another picture: draw it afresh wherever it is shown.
            if (Canvas* canvas = textContext().canvas) canvas->forgetPicture(destPath);
            return;
        }
        std::string title, message;
        // Only the refusals and the failed write leave this switch with a title and a message. A
        // cancel returns without an alert, and a saved cover has already been dealt with above.
        switch (outcome) {
        case PickOutcome::saved:
        case PickOutcome::cancelled: return;
        case PickOutcome::unreadable:
            title = kTexts.get(lang, kNotAPicture);
            message = kTexts.get(lang, kUnreadable);
            break;
        case PickOutcome::tooLarge:
            title = kTexts.get(lang, kTooLargeTitle);
            message = kTexts.get(lang, kTooLarge);
            break;
        case PickOutcome::cannotRead:
            title = kTexts.get(lang, kCannotReadTitle);
            message = kTexts.get(lang, kCannotRead);
            break;
        case PickOutcome::notSaved:
            title = kCommon.get(lang, common::kCannotSave);
            message = kTexts.get(lang, kNotSaved);
            break;
        }
        s->alerts().show({title, message, {kCommon.get(lang, common::kOk)}}, [](int) {});
    });
}

std::unique_ptr<Node> buildPickerLayer(Stage& stage) {
    const Lang lang = stage.services().db ? langFromCode(readGame(stage.db()).language) : Lang::en;
    PhotoPicker& picker = *stage.services().picker;
    const float W = stage.width(), H = stage.height();
    auto layer = std::make_unique<Node>(0, 0, W, H);
    // An opaque sheet that swallows touches: the chooser is a screen of its own while it is open.
    auto& sheet = layer->add<Button>(0, 0, W, H);
    sheet.add<Gradient>(0, 0, W, H, theme::kBackgroundTop, theme::kBackground);

    const float m = theme::kMargin;
    auto& icon = layer->add<Image>("images/photo.png", W / 2, 16, 36, 36);
    icon.anchored(0.5f, 0);
    icon.color = theme::kCard;
    auto& title = layer->add<Label>(kTexts.get(lang, kTitle), Face::Display, 28, theme::kText, Align::Center);
    title.fixWidth(W).at(0, 56);
    const std::string folder = picker.folder();
    float top = title.y + title.h + 4;
    // Only a desktop names its folder: a plain sentence, the path in small type beneath it.
    if (!folder.empty() && picker.onDesktop()) {
        auto& from = layer->add<Label>(kTexts.get(lang, kFrom), Face::Text, 11, theme::kMuted, Align::Center);
        fitOneLine(from, W - 2 * m, 9.5f);
        from.fixWidth(W - 2 * m).at(m, top);
        auto& path = layer->add<Label>(folder, Face::Text, theme::kTinySize, theme::kMuted, Align::Center);
        ellipsize(path, W - 2 * m);
        path.fixWidth(W - 2 * m).at(m, from.y + from.h);
        top = path.y + path.h;
    }
    top += 12;

    // The foot: the cancel button, with the hint about dropping a file above it on the desktop.
    const float cancelH = 40, cancelW = std::min(200.f, W - 2 * m);
    const float cancelY = H - 14 - cancelH;
    auto& cancel = layer->add<Button>(W / 2 - cancelW / 2, cancelY, cancelW, cancelH);
    cancel.add<Box>(0, 0, cancelW, cancelH, theme::kPanelLight, cancelH / 2);
    auto& cancelText = cancel.add<Label>(kCommon.get(lang, common::kCancel), Face::Bold, 14, theme::kText,
                                         Align::Center);
    cancelText.fixWidth(cancelW).at(0, (cancelH - cancelText.h) / 2);
    PhotoPicker* p = &picker;
    cancel.onTap = [p] { p->cancel(); };
    if (picker.hasSystemChooser()) {
        addSystemChooser(*layer, picker, lang, top, cancelY - 8);
        return layer;
    }
    // Only a desktop window takes a dropped file.
    float listBottom = cancelY - 10;
    if (picker.onDesktop()) {
        auto& drop = layer->add<Label>(kTexts.get(lang, kDrop), Face::Text, 11, theme::kMuted, Align::Center,
                                       W - 2 * m);
        drop.fixWidth(W - 2 * m).at(m, cancelY - 8 - drop.h);
        listBottom = drop.y - 10;
    }
    const float listTop = top;
    auto photos = std::make_shared<std::vector<std::string>>(picker.photos());
    if (photos->empty()) {
        addEmptyNote(*layer, "images/photo.png", kTexts.get(lang, folder.empty() ? kNoFolder : kEmpty), W / 2,
                     listTop + (listBottom - listTop) * 0.25f, W - 4 * m);
        return layer;
    }
    const float listW = std::min(W - 2 * m, 420.f);
    const float gap = 8;
    const float side = (listW - gap * (kColumns - 1)) / kColumns;
    const size_t rows = (photos->size() + kColumns - 1) / kColumns;
    ThumbnailShelf* shelf = &layer->add<ThumbnailShelf>(picker, side - 6);
    auto build = [p, photos, side, gap, shelf](Node& row, size_t r) {
        for (size_t c = 0; c < static_cast<size_t>(kColumns); ++c) {
            const size_t i = r * kColumns + c;
            if (i >= photos->size()) break;
            addPhotoCell(row, *p, *shelf, (*photos)[i], i, c * (side + gap), side);
        }
        row.h = side + 18;
    };
    layer->add<ListView>((W - listW) / 2, listTop, listW, listBottom - listTop, rows, build,
                         [side](size_t) { return side + 18; }, gap);
    return layer;
}

}  // namespace versario
