// The saves screen, from the slot menu (and the options tab's warning): where the saves are kept
// (the folder named only on a desktop; in a browser, whether it keeps them for good), exporting
// them as one file with every career and cover, importing such a file, which replaces the saves
// here once it is checked whole and keeps them aside, and the list of the saves kept so.
#include <filesystem>
#include <string>

#include "data/common.h"
#include "platform/carry.h"
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Builds a screen that tells the player where the saves are kept, then offers export, import and
// the list of kept saves. The work on files goes through the stage's carrier, which hands its
// result to a callback as a CarryAnswer; the screen turns that answer into an alert. Import goes
// first through a question and runs only on its second button. A finished import discards this
// screen and opens the welcome screen, so its callback relies on the stage and a copied language
// instead of on the scene. These values number the rows of kTexts, in the same order.
enum {
    kTitle,
    kExport,
    kExportSubline,
    kImport,
    kImportSubline,
    kKeptForGood,
    kMayBeCleared,
    kExportedTitle,
    kExportedBrowser,
    kExportedDesktop,
    kImportTitle,
    kImportQuestion,
    kImportButton,
    kRefusedTitle,
    kRefused,
    kImportedTitle,
    kImported,
    kNoFile,
    kInBrowser,
    kOnThisComputer,
    kKept,
    kKeptSubline,
    kOnThisDevice,
};
// A row is found by its position, so a text added or moved here needs the same change in the enum:
// kKeptForGood is 5 and must stay the sixth row. Within a row the languages run English, Polish,
// German, Spanish, French. A {0} must stand in all five wordings of a row, as the callers fill it
// with a file name or a path.
const TextTable kTexts("saves", {
    {"SAVES", "ZAPISY", "SPIELSTÄNDE", "PARTIDAS", "SAUVEGARDES"},
    {"EXPORT THE SAVES", "EKSPORTUJ ZAPISY", "SPIELSTÄNDE EXPORTIEREN", "EXPORTAR PARTIDAS", "EXPORTER"},
    {"One file with every career and cover", "Jeden plik z karierami i okładkami", "Eine Datei mit allen Karrieren",
     "Un archivo con carreras y portadas", "Un fichier, carrières et pochettes"},
    {"IMPORT SAVES", "IMPORTUJ ZAPISY", "SPIELSTÄNDE IMPORTIEREN", "IMPORTAR PARTIDAS", "IMPORTER"},
    {"They replace these, kept aside", "Zastąpią te, które zostaną odłożone", "Sie ersetzen diese, beiseitegelegt",
     "Sustituyen a estas, guardadas aparte", "Elles remplacent celles-ci, gardées"},
    {"This browser keeps your saves for good.", "Ta przeglądarka trwale przechowuje twoje zapisy.",
     "Dieser Browser bewahrt deine Spielstände dauerhaft auf.", "Este navegador guarda tus partidas para siempre.",
     "Ce navigateur garde tes sauvegardes pour de bon."},
    {"This browser did not promise to keep your saves: it may clear them when it runs short of space. "
     "Export them now and then to keep them safe.",
     "Ta przeglądarka nie obiecała zachować twoich zapisów: może je usunąć, gdy zabraknie jej miejsca. "
     "Eksportuj je od czasu do czasu, aby były bezpieczne.",
     "Dieser Browser hat nicht zugesagt, deine Spielstände zu behalten: Er kann sie löschen, wenn ihm der "
     "Platz ausgeht. Exportiere sie ab und zu, damit sie sicher sind.",
     "Este navegador no ha prometido guardar tus partidas: puede borrarlas cuando le falte espacio. "
     "Expórtalas de vez en cuando para tenerlas a salvo.",
     "Ce navigateur n'a pas promis de garder tes sauvegardes : il peut les effacer s'il manque de place. "
     "Exporte-les de temps en temps pour les garder en sécurité."},
    {"SAVES EXPORTED", "ZAPISY WYEKSPORTOWANE", "SPIELSTÄNDE EXPORTIERT", "PARTIDAS EXPORTADAS",
     "SAUVEGARDES EXPORTÉES"},
    // The download's name on a line of its own, as the browser lists it, so no other word runs into it.
    {"The file is in your downloads:\n{0}\nImport it on another device to play on there.",
     "Plik jest w pobranych:\n{0}\nZaimportuj go na innym urządzeniu, aby tam grać dalej.",
     "Die Datei ist in deinen Downloads:\n{0}\nImportiere sie auf einem anderen Gerät, um dort weiterzuspielen.",
     "El archivo está en tus descargas:\n{0}\nImpórtalo en otro dispositivo para seguir jugando allí.",
     "Le fichier est dans tes téléchargements :\n{0}\nImporte-le sur un autre appareil pour y continuer."},
    {"The file is in the saves folder:\n{0}\nImport it on another device to play on there.",
     "Plik jest w folderze zapisów:\n{0}\nZaimportuj go na innym urządzeniu, aby tam grać dalej.",
     "Die Datei liegt im Spielstand-Ordner:\n{0}\nImportiere sie auf einem anderen Gerät, um dort weiterzuspielen.",
     "El archivo está en la carpeta de partidas:\n{0}\nImpórtalo en otro dispositivo para seguir jugando allí.",
     "Le fichier est dans le dossier des sauvegardes :\n{0}\nImporte-le sur un autre appareil pour y continuer."},
    {"IMPORT SAVES", "IMPORTUJ ZAPISY", "SPIELSTÄNDE IMPORTIEREN", "IMPORTAR PARTIDAS", "IMPORTER"},
    {"The careers in the file replace the ones here, which are kept aside in a folder of their own. Go on?",
     "Kariery z pliku zastąpią obecne, które zostaną odłożone do osobnego folderu. Kontynuować?",
     "Die Karrieren aus der Datei ersetzen die hiesigen, die in einem eigenen Ordner aufbewahrt werden. Weiter?",
     "Las carreras del archivo sustituyen a las de aquí, que se guardan aparte en una carpeta propia. ¿Seguir?",
     "Les carrières du fichier remplacent celles d'ici, gardées à part dans un dossier. Continuer ?"},
    {"IMPORT", "IMPORTUJ", "IMPORTIEREN", "IMPORTAR", "IMPORTER"},
    {"NOT A SAVES FILE", "TO NIE PLIK ZAPISÓW", "KEINE SPIELSTANDDATEI", "NO ES UN ARCHIVO DE PARTIDAS",
     "PAS UN FICHIER DE SAUVEGARDES"},
    {"This file is not a whole Versario saves file (it may be damaged), so nothing was changed.",
     "To nie jest kompletny plik zapisów Versario (może być uszkodzony), więc nic nie zmieniono.",
     "Diese Datei ist keine vollständige Versario-Spielstanddatei (vielleicht beschädigt), also wurde nichts geändert.",
     "Este archivo no es un archivo de partidas de Versario completo (puede estar dañado), así que no se cambió nada.",
     "Ce fichier n'est pas un fichier de sauvegardes Versario complet (il est peut-être abîmé) : rien n'a changé."},
    {"SAVES IMPORTED", "ZAPISY ZAIMPORTOWANE", "SPIELSTÄNDE IMPORTIERT", "PARTIDAS IMPORTADAS",
     "SAUVEGARDES IMPORTÉES"},
    {"The careers of the file are here. The saves they replaced are kept: KEPT SAVES on the saves screen brings them back.",
     "Kariery z pliku są już tutaj. Zastąpione zapisy zostały zachowane: przywrócisz je w ODŁOŻONE ZAPISY na ekranie zapisów.",
     "Die Karrieren aus der Datei sind da. Die ersetzten Spielstände sind aufbewahrt: AUFBEWAHRTE STÄNDE auf dem "
     "Spielstand-Bildschirm holt sie zurück.",
     "Las carreras del archivo ya están aquí. Las partidas sustituidas se han guardado: PARTIDAS GUARDADAS, en la "
     "pantalla de partidas, las recupera.",
     "Les carrières du fichier sont là. Les sauvegardes remplacées sont gardées : SAUVEGARDES GARDÉES, sur l'écran des "
     "sauvegardes, les ramène."},
    {"Put the saves file at {0}, then press IMPORT SAVES again.",
     "Umieść plik zapisów jako {0}, a potem naciśnij ponownie IMPORTUJ ZAPISY.",
     "Lege die Spielstanddatei als {0} ab und drücke dann erneut SPIELSTÄNDE IMPORTIEREN.",
     "Pon el archivo de partidas en {0} y vuelve a pulsar IMPORTAR PARTIDAS.",
     "Place le fichier de sauvegardes en {0}, puis appuie de nouveau sur IMPORTER."},
    {"Your saves are kept in this browser.", "Twoje zapisy są przechowywane w tej przeglądarce.",
     "Deine Spielstände liegen in diesem Browser.", "Tus partidas se guardan en este navegador.",
     "Tes sauvegardes sont gardées dans ce navigateur."},
    {"Your saves are kept on this computer, in this folder:", "Twoje zapisy są na tym komputerze, w tym folderze:",
     "Deine Spielstände liegen auf diesem Computer, in diesem Ordner:",
     "Tus partidas se guardan en este ordenador, en esta carpeta:",
     "Tes sauvegardes sont sur cet ordinateur, dans ce dossier :"},
    {"KEPT SAVES", "ODŁOŻONE ZAPISY", "AUFBEWAHRTE STÄNDE", "PARTIDAS GUARDADAS", "SAUVEGARDES GARDÉES"},
    {"Saves an import replaced", "Zapisy zastąpione importem", "Durch einen Import ersetzt", "Sustituidas al importar",
     "Remplacées par un import"},
    {"Your saves are kept on this device.", "Twoje zapisy są przechowywane na tym urządzeniu.",
     "Deine Spielstände liegen auf diesem Gerät.", "Tus partidas se guardan en este dispositivo.",
     "Tes sauvegardes sont gardées sur cet appareil."},
});

// Holds no state of its own: the language, the stage and the arguments come from Scene. The text
// argument is the name of the screen to go back to, and an empty one means the slot menu.
class Saves : public Scene {
public:
    Saves(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    // Creates the labels and buttons first, with a y of 0, and lets the column give them their
    // places at the end, since the folder label exists in some cases only.
    void build() override {
        addBackground(*this);
        // A stage without a carrier (a test's) shows the screen with its buttons doing nothing.
        const SaveCarrier* carrier = stage().services().carrier;
        // One measure of how much room the height leaves. The type sizes, button heights and gaps
        // below are all taken from it, so they grow and shrink together.
        const float t = roominess(h);
        const ScreenTitle& title = addScreenTitle(*this, kTexts.get(lang(), kTitle), "images/saves.png");
        Column col(*this, title, kBackBand, 420);

        // Where the saves are kept, and whether the browser keeps them for good. On the desktop the
        // folder goes in small type beneath a plain sentence; a phone or a browser shows no path.
        std::string where;
        // Stays empty unless a path may be shown, and that emptiness is what later decides whether
        // the folder label is made at all.
        std::string folder;
        Color tone = theme::kMuted;
        // The order of these tests matters: the missing carrier is caught first, so the branches
        // after it can call the carrier freely. A browser is what remains once a shown folder and
        // a device without a browser are ruled out.
        if (!carrier || carrier->folderShown()) {
            where = kTexts.get(lang(), kOnThisComputer);
            // Without a carrier there is nobody to ask for the saves folder, so the stage's
            // documents folder stands in for it.
            folder = carrier ? carrier->savesFolder() : stage().services().documents;
        } else if (!carrier->inBrowser()) {
            where = kTexts.get(lang(), kOnThisDevice);
        } else if (carrier->storageKept() == StorageKept::MayBeCleared) {
            where = kTexts.get(lang(), kMayBeCleared);
            // The one case with a warning colour, because here the saves may be lost without the
            // player doing anything. The other cases keep the muted tone set above.
            tone = theme::kDeny;
        } else {
            where = kTexts.get(lang(), carrier->storageKept() == StorageKept::ForGood ? kKeptForGood : kInBrowser);
        }
        auto& note = add<Label>(where, Face::Text, between(12, 14, t), tone, Align::Center, col.width());
        note.id = "saves-note";
        note.x = col.left();
        // Null means there is no folder to show, so the layout below must check it before adding
        // the label to the column.
        Label* path = nullptr;
        if (!folder.empty()) {
            path = &add<Label>(folder, Face::Text, between(10, 11, t), theme::kMuted, Align::Center, col.width());
            path->id = "saves-folder";
            path->x = col.left();
        }

        const float bh = between(46, 56, t);
        const float gap = between(6, 10, t);
        // The node's height has to match the three buttons and the two gaps between them, as they
        // are placed by hand inside it. With bh 46 and gap 6 it is 150: the buttons start at 0, 52
        // and 104, and the last one ends at 150. A fourth button needs this sum changed too.
        auto& actions = add<Node>(col.left(), 0, col.width(), 3 * bh + 2 * gap);
        auto& exportButton = addMenuButton(actions, 0, 0, col.width(), bh, kTexts.get(lang(), kExport),
                                           "images/export.png", kTexts.get(lang(), kExportSubline));
        exportButton.id = "export-saves";
        // Nothing is checked here or on the import button: the methods they lead to return at once
        // when the stage has no carrier.
        exportButton.onTap = [this] { exportSaves(); };
        auto& importButton = addMenuButton(actions, 0, bh + gap, col.width(), bh, kTexts.get(lang(), kImport),
                                           "images/import.png", kTexts.get(lang(), kImportSubline));
        importButton.id = "import-saves";
        importButton.onTap = [this] { askImport(); };
        auto& keptButton = addMenuButton(actions, 0, 2 * (bh + gap), col.width(), bh, kTexts.get(lang(), kKept),
                                         "images/kept.png", kTexts.get(lang(), kKeptSubline));
        keptButton.id = "kept-saves";
        // Hands on the text this screen was opened with, so the name of the screen to return to is
        // not lost on the way through the kept saves.
        keptButton.onTap = [this] { stage().open("keptSaves", SceneArgs{.text = args().text}); };

        // The order of the add calls is the order down the screen: the sentence, the folder close
        // beneath it when there is one, then the buttons after a wider gap.
        col.add(note);
        if (path) col.gap(4).add(*path);
        col.gap(16).add(actions).spring();
        col.place();
        // Back to the screen it was opened from: the slot menu or the options tab.
        addCornerBackButton(*this, [this] { stage().open(args().text.empty() ? "menu" : args().text); });
    }

private:
    // Shows an alert with a single OK button whose answer needs no action. The title is a row of
    // kTexts, while the message comes ready in the player's language, because some messages have a
    // file name filled in first.
    void tell(int title, const std::string& message) {
        stage().alerts().show({kTexts.get(lang(), static_cast<size_t>(title)), message, {kCommon.get(lang(), common::kOk)}},
                              [](int) {});
    }

    // The failure picks its sentence through storageSentence, which gives a row of the common
    // texts, so the reasons are worded in one shared place and not in this screen's table.
    void cannotSave(StorageFailure failure) {
        stage().alerts().show({kCommon.get(lang(), common::kCannotSave), kCommon.get(lang(), storageSentence(failure)),
                               {kCommon.get(lang(), common::kOk)}},
                              [](int) {});
    }

    // Starts the export and leaves the rest to the callback, which receives the outcome as a
    // CarryAnswer. The language and the kind of platform are read before the call and copied into
    // the callback.
    void exportSaves() {
        Stage* stage = &this->stage();
        if (!stage->services().carrier) return;
        const Lang lang = this->lang();
        const bool browser = stage->services().carrier->inBrowser();
        stage->services().carrier->exportSaves([this, lang, browser](CarryAnswer a) {
            // The file's location is used only with an Exported answer. Every other kind ends in
            // the cannot-save alert, worded from the answer's failure.
            if (a.kind != CarryAnswer::Kind::Exported) {
                cannotSave(a.failure);
                return;
            }
            // The file's name alone: the desktop's folder is on the screen already.
            const std::string name = std::filesystem::path(a.where).filename().string();
            // Both texts take the name in {0} and differ in where they send the player: the
            // browser's downloads or the saves folder. For a location of /a/b/saves.bin the alert
            // names saves.bin.
            tell(kExportedTitle, format(lang, kTexts, browser ? kExportedBrowser : kExportedDesktop, name));
        });
    }

    // Importing replaces the careers in use, so the player has to agree first. The carrier is not
    // touched until then.
    void askImport() {
        stage().alerts().show({kTexts.get(lang(), kImportTitle), kTexts.get(lang(), kImportQuestion),
                               {kCommon.get(lang(), common::kCancel), kTexts.get(lang(), kImportButton)}},
                              [this](int button) {
                                  // Buttons count from 0 in the order they are listed above: 0 is
                                  // cancel and 1 is import. Swapping the labels without changing
                                  // this number would make cancel start the import.
                                  if (button == 1) importSaves();
                              });
    }

    // Runs the import after the player's consent and reports each possible outcome. The checking
    // and replacing of the saves happen in the carrier; this method only acts on the answer.
    void importSaves() {
        Stage* stage = &this->stage();
        if (!stage->services().carrier) return;
        const Lang lang = this->lang();
        // Captures the stage and the language but not this, because the Imported case discards the
        // screen and still has an alert to show afterwards. Using a member of the scene in here
        // would reach into an object that may be gone.
        stage->services().carrier->importSaves([stage, lang](CarryAnswer a) {
            // Does the same as the member of that name, but from the captured values, as the
            // member reads the stage and the language through the scene.
            auto tell = [stage, lang](int title, const std::string& message) {
                stage->alerts().show({kTexts.get(lang, static_cast<size_t>(title)), message, {kCommon.get(lang, common::kOk)}},
                                     [](int) {});
            };
            switch (a.kind) {
                case CarryAnswer::Kind::Imported:
                    // Every screen is built anew on the saves that came in, from the welcome screen.
                    stage->open("welcomeScreen", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                    // Comes after the open call, so the news is given once the stage has been sent
                    // to the welcome screen.
                    tell(kImportedTitle, format(lang, kTexts, kImported, a.where));
                    break;
                // The player is told that nothing was changed, so the carrier must give this
                // answer only when the saves here are untouched.
                case CarryAnswer::Kind::Refused: tell(kRefusedTitle, kTexts.get(lang, kRefused)); break;
                // Not an error but an instruction: the answer's location is the path where the
                // file is expected, and the player is asked to put it there and press the button
                // again.
                case CarryAnswer::Kind::NoFile: tell(kImportTitle, format(lang, kTexts, kNoFile, a.where)); break;
                // Words the failure as cannotSave does, written out here because that method
                // belongs to the scene.
                case CarryAnswer::Kind::Failed:
                    stage->alerts().show({kCommon.get(lang, common::kCannotSave),
                                          kCommon.get(lang, storageSentence(a.failure)), {kCommon.get(lang, common::kOk)}},
                                         [](int) {});
                    break;
                // Neither kind needs an alert: the player knows about a cancel, and Exported is
                // the answer to the other action. They are listed without a default, so a compiler
                // that warns about unhandled enum values can point out a kind added later.
                case CarryAnswer::Kind::Cancelled:
                case CarryAnswer::Kind::Exported: break;
            }
        });
    }
};

}  // namespace

// Ties the class to the name "saves". Screens are opened by such names, so changing it means
// changing the places that open it as well.
VERSARIO_SCENE("saves", Saves);

}  // namespace versario
