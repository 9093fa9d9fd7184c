// The no-room-to-save alert (see storagealert.h).
#include "ui/storagealert.h"

#include "ui/stage.h"

namespace versario {

namespace {

// Builds the storage alert from one text table and shows it through the stage's alerts, handing
// control back through the caller's callback. The enumerators index the table's rows, so both must
// keep the same order.
enum { kTitle, kMessage, kOk };
const TextTable kTexts("storagealert", {
    {"CANNOT SAVE", "ZAPIS NIEMOŻLIWY", "SPEICHERN NICHT MÖGLICH", "NO SE PUEDE GUARDAR", "SAUVEGARDE IMPOSSIBLE"},
    {"There is no room left on this device to save the game; free some space and try again.",
     "Na tym urządzeniu nie ma już miejsca na zapis gry; zwolnij trochę miejsca i spróbuj ponownie.",
     "Auf diesem Gerät ist kein Platz mehr, um das Spiel zu speichern; gib etwas Speicher frei und versuche es "
     "erneut.",
     "No queda espacio en este dispositivo para guardar la partida; libera algo de espacio e inténtalo de nuevo.",
     "Il n'y a plus de place sur cet appareil pour sauvegarder la partie ; libérez de l'espace et réessayez."},
    same("OK"),
});

}  // namespace

std::string noRoomToSaveText(Lang lang) { return kTexts.get(lang, kMessage); }

void showNoRoomToSave(Stage& stage, Lang lang, std::function<void()> afterOk) {
    // The callback is moved into the alert's handler, so it outlives this call, which does not
    // wait for the press.
    stage.alerts().show({kTexts.get(lang, kTitle), kTexts.get(lang, kMessage), {kTexts.get(lang, kOk)}},
                        [afterOk = std::move(afterOk)](int) {
                            // An empty afterOk, the default, means the press only closes the
                            // alert.
                            if (afterOk) afterOk();
                        });
}

}  // namespace versario
