// The shared words and sentences, and the line splitter.
#include "data/common.h"

namespace versario {

// Supplies interface texts in five languages and turns a failed save into the text that explains
// it to the player. storageSentence hands back a row and not the words themselves, so the language
// plays no part in that choice and is settled where the row is looked up. splitLines stands apart
// from both: it works on whatever text it is given and uses neither the table nor the failure
// codes. The table is const and neither function keeps state between calls, so the functions can
// be called in any order.
const TextTable kCommon("common", {
    same("OK"),
    {"CANCEL", "ANULUJ", "ABBRECHEN", "CANCELAR", "ANNULER"},
    {"YES", "TAK", "JA", "SÍ", "OUI"},
    {"NO", "NIE", "NEIN", "NO", "NON"},
    {"CANNOT SAVE", "NIE MOŻNA ZAPISAĆ", "SPEICHERN NICHT MÖGLICH", "NO SE PUEDE GUARDAR", "ENREGISTREMENT IMPOSSIBLE"},
    {"The device is out of storage space, so nothing was saved. Free some space and try again.",
     "W urządzeniu zabrakło miejsca, więc nic nie zostało zapisane. Zwolnij trochę miejsca i spróbuj ponownie.",
     "Auf dem Gerät ist kein Speicherplatz mehr frei, daher wurde nichts gespeichert. Schaffe etwas Platz und "
     "versuche es noch einmal.",
     "El dispositivo no tiene espacio libre, así que no se guardó nada. Libera espacio y vuelve a intentarlo.",
     "L'appareil n'a plus d'espace de stockage, rien n'a donc été enregistré. Libère de l'espace et réessaie."},
    {"The save file is in use by another program, so nothing was saved. Close that program and try again.",
     "Plik zapisu jest używany przez inny program, więc nic nie zostało zapisane. Zamknij ten program i spróbuj "
     "ponownie.",
     "Die Speicherdatei wird von einem anderen Programm verwendet, daher wurde nichts gespeichert. Schließe dieses "
     "Programm und versuche es noch einmal.",
     "Otro programa está usando el archivo de guardado, así que no se guardó nada. Cierra ese programa y vuelve a "
     "intentarlo.",
     "Le fichier de sauvegarde est utilisé par un autre programme, rien n'a donc été enregistré. Ferme ce programme "
     "et réessaie."},
    {"The game may not write its save file, so nothing was saved. Check that its folder can be written to.",
     "Gra nie może zapisywać pliku zapisu, więc nic nie zostało zapisane. Sprawdź, czy do jej folderu można "
     "zapisywać.",
     "Das Spiel darf seine Speicherdatei nicht schreiben, daher wurde nichts gespeichert. Prüfe, ob in seinen "
     "Ordner geschrieben werden darf.",
     "El juego no puede escribir su archivo de guardado, así que no se guardó nada. Comprueba que se pueda "
     "escribir en su carpeta.",
     "Le jeu ne peut pas écrire son fichier de sauvegarde, rien n'a donc été enregistré. Vérifie que son dossier "
     "est accessible en écriture."},
    {"The device could not read or write the save file, so nothing was saved. Try again; if it happens again, "
     "restart the device.",
     "Urządzenie nie mogło odczytać ani zapisać pliku zapisu, więc nic nie zostało zapisane. Spróbuj ponownie; "
     "jeśli to się powtórzy, uruchom urządzenie ponownie.",
     "Das Gerät konnte die Speicherdatei nicht lesen oder schreiben, daher wurde nichts gespeichert. Versuche es "
     "noch einmal; passiert es wieder, starte das Gerät neu.",
     "El dispositivo no pudo leer ni escribir el archivo de guardado, así que no se guardó nada. Vuelve a "
     "intentarlo; si vuelve a pasar, reinicia el dispositivo.",
     "L'appareil n'a pas pu lire ou écrire le fichier de sauvegarde, rien n'a donc été enregistré. Réessaie ; si "
     "cela se reproduit, redémarre l'appareil."},
    {"The save file is damaged, so nothing was saved. Start the game again to have it checked.",
     "Plik zapisu jest uszkodzony, więc nic nie zostało zapisane. Uruchom grę ponownie, aby go sprawdzić.",
     "Die Speicherdatei ist beschädigt, daher wurde nichts gespeichert. Starte das Spiel neu, damit sie geprüft "
     "wird.",
     "El archivo de guardado está dañado, así que no se guardó nada. Reinicia el juego para que se compruebe.",
     "Le fichier de sauvegarde est endommagé, rien n'a donc été enregistré. Redémarre le jeu pour qu'il soit "
     "vérifié."},
    {"Something went wrong while saving, so nothing was saved. Try again.",
     "Coś poszło nie tak podczas zapisywania, więc nic nie zostało zapisane. Spróbuj ponownie.",
     "Beim Speichern ist etwas schiefgegangen, daher wurde nichts gespeichert. Versuche es noch einmal.",
     "Algo salió mal al guardar, así que no se guardó nada. Vuelve a intentarlo.",
     "Un problème est survenu pendant l'enregistrement, rien n'a donc été enregistré. Réessaie."},
    {"This career's save is damaged: some of its figures are missing, so it cannot be played.",
     "Zapis tej kariery jest uszkodzony: brakuje w nim części danych, więc nie można jej grać.",
     "Der Spielstand dieser Karriere ist beschädigt: Einige Werte fehlen, daher kann sie nicht gespielt werden.",
     "La partida de esta carrera está dañada: faltan algunos de sus datos, así que no se puede jugar.",
     "La sauvegarde de cette carrière est endommagée : certaines de ses valeurs manquent, elle ne peut donc pas "
     "être jouée."},
    {"CANNOT OPEN", "NIE MOŻNA OTWORZYĆ", "ÖFFNEN NICHT MÖGLICH", "NO SE PUEDE ABRIR", "OUVERTURE IMPOSSIBLE"},
    {"views", "wyświetleń", "Aufrufe", "visitas", "vues"},
    {"This browser did not keep your save: its storage for this site is full or turned off. The game goes on "
     "and tries again after the next change; until then, keep this page open.",
     "Przeglądarka nie zachowała zapisu gry: jej miejsce dla tej strony jest pełne albo wyłączone. Gra toczy "
     "się dalej i spróbuje ponownie po następnej zmianie; do tego czasu nie zamykaj tej strony.",
     "Der Browser hat deinen Spielstand nicht behalten: Sein Speicher für diese Seite ist voll oder "
     "abgeschaltet. Das Spiel läuft weiter und versucht es nach der nächsten Änderung erneut; lass die Seite "
     "bis dahin offen.",
     "El navegador no ha guardado tu partida: su almacenamiento para este sitio está lleno o desactivado. El "
     "juego sigue y lo intentará de nuevo tras el próximo cambio; hasta entonces, no cierres esta página.",
     "Le navigateur n'a pas gardé ta sauvegarde : son stockage pour ce site est plein ou désactivé. Le jeu "
     "continue et réessaiera après la prochaine modification ; d'ici là, garde cette page ouverte."},
    {"The game is closed. Reload the page to play again.", "Gra została zamknięta. Odśwież stronę, aby zagrać ponownie.",
     "Das Spiel ist beendet. Lade die Seite neu, um wieder zu spielen.",
     "El juego se ha cerrado. Recarga la página para volver a jugar.", "Le jeu est fermé. Recharge la page pour rejouer."},
    {"Loading the pictures…", "Wczytywanie obrazków…", "Bilder werden geladen…", "Cargando las imágenes…",
     "Chargement des images…"},
    {"Turn your phone upright: the game is bigger that way.", "Obróć telefon pionowo: gra będzie większa.",
     "Dreh dein Handy hochkant: So ist das Spiel größer.", "Pon el teléfono en vertical: el juego se verá más grande.",
     "Tourne ton téléphone à la verticale : le jeu sera plus grand."},
    {"NICKNAME", "PSEUDONIM", "KÜNSTLERNAME", "NOMBRE ARTÍSTICO", "NOM DE SCÈNE"},
    {"SOCIAL MEDIA USERNAME", "NAZWA W MEDIACH SPOŁECZNOŚCIOWYCH", "NUTZERNAME IN SOZIALEN MEDIEN",
     "USUARIO EN REDES SOCIALES", "PSEUDO SUR LES RÉSEAUX SOCIAUX"},
    {"SIGNATURE", "PODPIS", "UNTERSCHRIFT", "FIRMA", "SIGNATURE"},
    {"The saves could not be put in place just now; start the game again to finish.",
     "Nie udało się teraz umieścić zapisów na miejscu; uruchom grę ponownie, aby to dokończyć.",
     "Die Spielstände konnten gerade nicht an ihren Platz gebracht werden; starte das Spiel neu, um es "
     "abzuschließen.",
     "Las partidas no se han podido colocar en su sitio ahora; vuelve a abrir el juego para terminar.",
     "Les sauvegardes n'ont pas pu être mises en place pour l'instant ; relance le jeu pour terminer."},
});

// Maps the reason a save failed to the row that explains it. The sentences chosen here all tell
// the player that nothing was saved, so they fit only where the failed write left nothing behind;
// a save that was partly kept would need another text.
common::Row storageSentence(StorageFailure failure) {
    // There is no default label, so a compiler that checks switches over enums can point here when
    // StorageFailure gains a value without a case.
    switch (failure) {
        case StorageFailure::full: return common::kStorageFull;
        case StorageFailure::busy: return common::kStorageBusy;
        case StorageFailure::readOnly: return common::kStorageReadOnly;
        case StorageFailure::ioError: return common::kStorageIoError;
        // Unlike the sentences for full, busy and ioError, this one asks for a restart and not for
        // another try, because it promises a check of the file when the game starts.
        case StorageFailure::damaged: return common::kStorageDamaged;
        // Shares the general sentence with other, so the result does not tell success from
        // failure: a caller has to test for none before showing anything.
        case StorageFailure::none:
        case StorageFailure::other: break;
    }
    // Placed after the switch so that a value matching no case also gets a sentence, and the
    // function returns a row on every path.
    return common::kStorageOther;
}

// Cuts text at each '\n' and leaves the breaks out. Empty lines in the middle are kept, but a
// break at the very end adds no empty line: "a\n\nb" gives "a", "", "b", while "a\n" gives just
// "a". Empty text gives an empty vector, and "\n" gives one empty string. A '\r' before the break
// stays at the end of its line. The results are copies, so they stay valid after the viewed text
// is gone.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Strictly less than: once a final break has been consumed, start equals the size and the loop
    // ends, which is why no empty last line appears.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The last line has no break after it, so the rest of the text is taken whole.
            out.emplace_back(text.substr(start));
            // Needed for more than speed: npos is the largest size_t, so npos + 1 would wrap to 0
            // and the loop would start over without end.
            break;
        }
        // The second argument of substr is a length, not a position. In "ab\ncd\ne" the second
        // line has start 3 and end 5, so 2 characters are taken, "cd".
        out.emplace_back(text.substr(start, end - start));
        // Steps over the break itself. Since end is below the size, start can reach the size but
        // not pass it.
        start = end + 1;
    }
    return out;
}

}  // namespace versario
