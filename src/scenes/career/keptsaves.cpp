// The kept saves, from the saves screen: the saves each import replaced, newest first, by the day
// they were last played. A tap offers to bring them back (an import of its own: the saves here now
// are kept aside in their place) or to delete them, once the player confirms.
#include <ctime>
#include <string>
#include <vector>

#include "data/common.h"
#include "platform/carry.h"
#include "ui/listscreen.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Each value is the row number of its text in kTexts, so the two lists must keep the same order:
// kNone is 1 and picks the second row. kMonths must stay last, because February to December have
// no names of their own and are reached by adding to it; a value placed after kMonths would be 13
// and pick February.
enum {
    kTitle,
    kNone,
    kCareers,
    kAsk,
    kBringBack,
    kDelete,
    kDeleteTitle,
    kDeleteQuestion,
    kBackTitle,
    kBack,
    kUnreadableTitle,
    kUnreadable,
    kMonths,  // twelve, one after the other
};
// Each row lists its texts in the order English, Polish, German, Spanish, French. The Polish
// months are in the form that follows a day number ("26 grudnia"), so they don't suit a month
// standing alone.
const TextTable kTexts("keptSaves", {
    {"KEPT SAVES", "ODŁOŻONE ZAPISY", "AUFBEWAHRTE STÄNDE", "PARTIDAS GUARDADAS", "SAUVEGARDES GARDÉES"},
    {"No kept saves.\nWhen an import replaces the saves here, they are kept and listed here.",
     "Brak odłożonych zapisów.\nGdy import zastąpi tutejsze zapisy, zostaną zachowane i pokazane tutaj.",
     "Keine aufbewahrten Spielstände.\nErsetzt ein Import die Spielstände hier, werden sie aufbewahrt und hier gezeigt.",
     "No hay partidas guardadas.\nCuando una importación sustituya las partidas de aquí, se guardarán y se verán aquí.",
     "Aucune sauvegarde gardée.\nQuand un import remplace les sauvegardes d'ici, elles sont gardées et listées ici."},
    {"Careers: {0}", "Kariery: {0}", "Karrieren: {0}", "Carreras: {0}", "Carrières : {0}"},
    {"Bring these saves back? The saves here now are kept aside in their place.",
     "Przywrócić te zapisy? Obecne zapisy zostaną odłożone na ich miejsce.",
     "Diese Spielstände zurückholen? Die jetzigen werden an ihrer Stelle aufbewahrt.",
     "¿Recuperar estas partidas? Las de ahora se guardarán aparte en su lugar.",
     "Ramener ces sauvegardes ? Celles d'ici sont gardées à leur place."},
    {"BRING BACK", "PRZYWRÓĆ", "ZURÜCKHOLEN", "RECUPERAR", "RAMENER"},
    {"DELETE", "USUŃ", "LÖSCHEN", "BORRAR", "SUPPRIMER"},
    {"DELETE KEPT SAVES", "USUNĄĆ ZAPISY?", "STÄNDE LÖSCHEN", "BORRAR PARTIDAS", "SUPPRIMER"},
    {"These saves are deleted for good, with their covers. Go on?",
     "Te zapisy zostaną usunięte na zawsze, razem z okładkami. Kontynuować?",
     "Diese Spielstände werden mit ihren Covern endgültig gelöscht. Weiter?",
     "Estas partidas se borrarán para siempre, con sus portadas. ¿Seguir?",
     "Ces sauvegardes seront supprimées pour de bon, avec leurs pochettes. Continuer ?"},
    {"SAVES BROUGHT BACK", "ZAPISY PRZYWRÓCONE", "SPIELSTÄNDE ZURÜCK", "PARTIDAS RECUPERADAS", "SAUVEGARDES RAMENÉES"},
    {"The kept saves are back. The ones they replaced are kept in their turn, under KEPT SAVES.",
     "Odłożone zapisy wróciły. Te, które zastąpiły, są teraz w ODŁOŻONE ZAPISY.",
     "Die aufbewahrten Spielstände sind zurück. Die ersetzten liegen nun unter AUFBEWAHRTE STÄNDE.",
     "Las partidas guardadas han vuelto. Las que sustituyen están ahora en PARTIDAS GUARDADAS.",
     "Les sauvegardes gardées sont revenues. Celles qu'elles remplacent sont dans SAUVEGARDES GARDÉES."},
    {"CANNOT BE READ", "NIE DA SIĘ ODCZYTAĆ", "NICHT LESBAR", "NO SE PUEDEN LEER", "ILLISIBLES"},
    {"These kept saves cannot be read (they may be damaged), so nothing was changed.",
     "Tych odłożonych zapisów nie da się odczytać (mogą być uszkodzone), więc nic nie zmieniono.",
     "Diese aufbewahrten Spielstände sind nicht lesbar (vielleicht beschädigt), also wurde nichts geändert.",
     "Estas partidas guardadas no se pueden leer (pueden estar dañadas), así que no se cambió nada.",
     "Ces sauvegardes gardées sont illisibles (peut-être abîmées) : rien n'a changé."},
    {"January", "stycznia", "Januar", "enero", "janvier"},
    {"February", "lutego", "Februar", "febrero", "février"},
    {"March", "marca", "März", "marzo", "mars"},
    {"April", "kwietnia", "April", "abril", "avril"},
    {"May", "maja", "Mai", "mayo", "mai"},
    {"June", "czerwca", "Juni", "junio", "juin"},
    {"July", "lipca", "Juli", "julio", "juillet"},
    {"August", "sierpnia", "August", "agosto", "août"},
    {"September", "września", "September", "septiembre", "septembre"},
    {"October", "października", "Oktober", "octubre", "octobre"},
    {"November", "listopada", "November", "noviembre", "novembre"},
    {"December", "grudnia", "Dezember", "diciembre", "décembre"},
});

// The day and time the saves were last played, as each language writes a date: "26 December
// 2026, 01:10" ("26. Dezember 2026, 01:10", "26 de diciembre de 2026, 01:10").
std::string whenPlayed(Lang lang, int64_t seconds) {
    // The time is shown in the device's own time zone, so the same save can read as another hour,
    // or even another day, once the zone changes. localtime_r fills the tm given here instead of a
    // buffer shared with other callers.
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_mon runs from 0 to 11, so January is row kMonths itself (12) and December is 12 + 11 =
    // 23, the last row.
    const std::string month = kTexts.get(lang, static_cast<size_t>(kMonths + tm.tm_mon));
    // "01:10" takes five characters and the closing zero, so eight are enough; both numbers are
    // padded to two digits, while the day below is not.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", tm.tm_hour, tm.tm_min);
    const std::string day = std::to_string(tm.tm_mday);
    // tm_year counts from 1900: 126 gives 2026.
    const std::string year = std::to_string(tm.tm_year + 1900);
    // English, Polish and French share the plain order of day, month and year, and a language
    // added later gets it too unless it has a case here.
    switch (lang) {
        case Lang::de: return day + ". " + month + " " + year + ", " + clock;
        case Lang::es: return day + " de " + month + " de " + year + ", " + clock;
        default: return day + " " + month + " " + year + ", " + clock;
    }
}

// build() takes the list from the carrier once, and a tap on a row leads through ask() to
// askDelete() or bringBack(). Both hand the carrier the entry's name, not its row number. Neither
// edits the list held here: after a delete the screen is opened again, and after a restore the
// game goes to the welcome screen.
class KeptSavesScreen : public Scene {
public:
    KeptSavesScreen(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // A stage without a carrier (a test's) shows the empty list.
        if (SaveCarrier* carrier = stage().services().carrier) kept_ = carrier->keptSaves();
        addBackground(*this);
        // kept_ has to be filled before this call, since the count is taken here and the row
        // callback looks its entries up by index. Nothing is sorted on this screen: the rows stand
        // in the order the carrier gave.
        addListScreen(*this, {.title = kTexts.get(lang(), kTitle),
                              .heading = "images/kept.png",
                              .count = kept_.size(),
                              .row = [this](Node& row, size_t i) {
                                  const KeptSavesEntry& k = kept_[i];
                                  // The career count takes the place of {0}: three careers read
                                  // "Careers: 3".
                                  Button& b = addRowButton(row, whenPlayed(lang(), k.changed),
                                                           format(lang(), kTexts, kCareers, std::to_string(k.careers)),
                                                           [this, i] { ask(i); }, kRow);
                                  // Ids count from 1, so the first row is "kept-1" although its
                                  // index is 0.
                                  b.id = "kept-" + std::to_string(i + 1);
                              },
                              .rowHeight = [](size_t) { return kRow; },
                              .emptyPicture = "images/kept.png",
                              .emptyText = kTexts.get(lang(), kNone),
                              // Back to the saves screen, which goes back to where it was opened from.
                              .onBack = [this] { stage().open("saves", SceneArgs{.text = args().text}); }});
    }

private:
    // Given both to the row button and to the list as its row height, so the two agree.
    static constexpr float kRow = 58;

    // The number in the answer follows the order of the labels: 0 is cancel, 1 delete, 2 bring
    // back. Cancel matches neither test, so nothing happens. Reordering the labels means changing
    // the tests too.
    void ask(size_t i) {
        const KeptSavesEntry k = kept_[i];
        stage().alerts().show({whenPlayed(lang(), k.changed), kTexts.get(lang(), kAsk),
                               {kCommon.get(lang(), common::kCancel), kTexts.get(lang(), kDelete),
                                kTexts.get(lang(), kBringBack)}},
                              [this, name = k.name](int button) {
                                  if (button == 1) askDelete(name);
                                  if (button == 2) bringBack(name);
                              });
    }

    // The second question before anything is deleted. The name is captured by value, because the
    // reference may no longer be valid when the player answers.
    void askDelete(const std::string& name) {
        stage().alerts().show({kTexts.get(lang(), kDeleteTitle), kTexts.get(lang(), kDeleteQuestion),
                               {kCommon.get(lang(), common::kCancel), kTexts.get(lang(), kDelete)}},
                              [this, name](int button) {
                                  if (button != 1) return;
                                  SaveCarrier* carrier = stage().services().carrier;
                                  if (!carrier) return;
                                  // When the delete fails, the player is told and the list stays
                                  // as it was.
                                  if (!carrier->deleteKept(name)) {
                                      showNotSaved(stage(), lang());
                                      return;
                                  }
                                  // The list as it is now.
                                  stage().discard("keptSaves");
                                  // The same arguments are passed on, because the back button
                                  // hands their text to the saves screen.
                                  stage().open("keptSaves", args(), Leave::Discard);
                              });
    }

    void bringBack(const std::string& name) {
        // Stage and language are held in locals, and tell captures these instead of this, because
        // a successful restore leaves the screen with Leave::Discard before the message is shown.
        Stage* stage = &this->stage();
        SaveCarrier* carrier = stage->services().carrier;
        if (!carrier) return;
        const Lang lang = this->lang();
        const CarryAnswer a = carrier->restoreKept(name);
        auto tell = [stage, lang](const std::string& title, const std::string& message) {
            stage->alerts().show({title, message, {kCommon.get(lang, common::kOk)}}, [](int) {});
        };
        switch (a.kind) {
            case CarryAnswer::Kind::Imported:
                // Every screen is built anew on the saves that came back, from the welcome screen.
                stage->open("welcomeScreen", {}, Leave::Discard, {Effect::SlideFromRight, 300});
                tell(kTexts.get(lang, kBackTitle), kTexts.get(lang, kBack));
                break;
            case CarryAnswer::Kind::Refused: tell(kTexts.get(lang, kUnreadableTitle), kTexts.get(lang, kUnreadable)); break;
            default:
                // The outcomes without a case of their own end here, with the sentence that fits
                // the storage failure in the answer.
                tell(kCommon.get(lang, common::kCannotSave), kCommon.get(lang, storageSentence(a.failure)));
                break;
        }
    }

    // The rows and their tap handlers refer to entries by index, so this must not be reordered or
    // shortened while they are on screen.
    std::vector<KeptSavesEntry> kept_;
};

}  // namespace

// askDelete() discards and reopens the screen by this same name, so a change here has to be made
// there too.
VERSARIO_SCENE("keptSaves", KeptSavesScreen);

}  // namespace versario
