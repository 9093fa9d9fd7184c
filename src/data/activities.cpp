// The translated words of the activity catalogue and the names built from them.
#include "data/activities.h"

namespace versario {

namespace {

// One row per ActivityWord, in the enum's order.
const TextTable kWords("activities", {
    {"JOB", "PRACA", "JOB", "TRABAJO", "TRAVAIL"},
    {"BEGGING", "ŻEBRANIE", "BETTELN", "MENDIGAR", "MENDIER"},
    {"CARS WASHING", "MYCIE AUT", "AUTOWÄSCHE", "LAVAR COCHES", "LAVAGE DE VOITURES"},
    {"SELL YOUR BEATS", "SPRZEDAJ SWOJE BITY", "VERKAUF DEINE BEATS", "VENDE TUS BASES", "VENDS TES INSTRUS"},
    {"DRUG DEALING", "HANDEL NARKOTYKAMI", "DROGENHANDEL", "TRÁFICO DE DROGAS", "TRAFIC DE DROGUE"},
    {"HOUSE BURGLARY", "WŁAMANIE DO DOMU", "WOHNUNGSEINBRUCH", "ROBO EN UNA CASA", "CAMBRIOLAGE"},
    {"GRAND THEFT AUTO", "KRADZIEŻ AUTA", "AUTODIEBSTAHL", "ROBO DE COCHES", "VOL DE VOITURE"},
    {"PICKPOCKET", "KIESZONKOSTWO", "TASCHENDIEBSTAHL", "CARTERISTA", "VOL À LA TIRE"},
    {"CONCERT", "KONCERT", "KONZERT", "CONCIERTO", "CONCERT"},
    {"INTERVIEW", "WYWIAD", "INTERVIEW", "ENTREVISTA", "INTERVIEW"},
    {"FIGHT", "WALKA", "KAMPF", "PELEA", "COMBAT"},
    {"LYRICS", "TEKSTY", "TEXTE", "LETRAS", "PAROLES"},
    {"FLOW", "FLOW", "FLOW", "FLOW", "FLOW"},
    {"SINGING", "ŚPIEW", "GESANG", "CANTO", "CHANT"},
    {"POST ON MUSIC FORUM", "POST NA FORUM MUZYCZNYM", "POST IM MUSIKFORUM", "PUBLICA EN UN FORO DE MÚSICA",
     "POSTE SUR UN FORUM DE MUSIQUE"},
    {"SEND EMAILS", "WYŚLIJ MAILE", "E-MAILS SCHICKEN", "ENVÍA CORREOS", "ENVOIE DES E-MAILS"},
    {"POSTERS", "PLAKATY", "PLAKATE", "CARTELES", "AFFICHES"},
    {"SHOW MUSIC TO YOUR FRIENDS", "POKAŻ MUZYKĘ ZNAJOMYM", "ZEIG FREUNDEN DEINE MUSIK",
     "ENSEÑA TU MÚSICA A TUS AMIGOS", "MONTRE TA MUSIQUE À TES AMIS"},
    {"PHOTO SHOOT", "SESJA ZDJĘCIOWA", "FOTOSHOOTING", "SESIÓN DE FOTOS", "SÉANCE PHOTO"},
    {"FOOD PHOTO", "ZDJĘCIE JEDZENIA", "ESSENSFOTO", "FOTO DE COMIDA", "PHOTO DE PLAT"},
    {"BAIL", "KAUCJA", "KAUTION", "FIANZA", "CAUTION"},
});

}  // namespace

// Hands out a reference to the table above, which is private to this file. Its rows are found by
// position, so a word added to ActivityWord needs its row at the same place here.
const TextTable& activityWords() { return kWords; }

// Joins the word in lang and the suffix: job with " (FAST FOOD)" in Polish gives "PRACA (FAST
// FOOD)", and bail, whose suffix is empty, gives just "KAUCJA".
std::string activityName(const CatalogueActivity& activity, Lang lang) {
    // This must come before the lookup: none is -1, which as a size_t would be a huge row number.
    if (activity.word == ActivityWord::none) return std::string(activity.text);
    // The enum value is the row number: concert is 8 and reads the ninth row.
    std::string name = kWords.get(lang, static_cast<size_t>(activity.word));
    // No space is added here; the suffixes in kActivities bring their own leading one.
    name += activity.text;
    return name;
}

}  // namespace versario
