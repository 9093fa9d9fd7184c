// Alert panel and house advertisements.
#include "ui/houseads.h"

#include "data/common.h"

#include <algorithm>
#include <cmath>

#include "data/db.h"
#include "data/lang.h"
#include "data/readers.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {

namespace {
// Builds two layers as big as the stage, an alert dialog and a local advertisement, each starting
// with a button that fills the stage. The alert is laid out from its spec alone and hands the
// tapped button's label to the alert service. The advertisement picks a pitch by the clock, fits
// its picture into the height the texts leave, and keeps its language and countdown label in the
// layer. updateAdLayer then works on that layer, compares the clock with the ad service's start
// time, ends a rewarded video and rewrites the countdown.
enum { kAdTag, kAdClose, kRewardIn, kRewardEarned, kPitch1, kPitch1Body, kPitch2, kPitch2Body, kPitch3, kPitch3Body };
// Rows follow the enum above, so a new text needs its place in both. The columns run English,
// Polish, German, Spanish, French, and {0} takes the seconds left.
const TextTable kAdTexts("houseads", {
    {"ADVERTISEMENT", "REKLAMA", "WERBUNG", "ANUNCIO", "PUBLICITÉ"},
    {"CLOSE", "ZAMKNIJ", "SCHLIESSEN", "CERRAR", "FERMER"},
    {"Reward in {0} s", "Nagroda za {0} s", "Belohnung in {0} s", "Recompensa en {0} s", "Récompense dans {0} s"},
    {"Reward earned!", "Nagroda zdobyta!", "Belohnung erhalten!", "¡Recompensa obtenida!", "Récompense gagnée !"},
    {"FEAT REQUESTS", "PROŚBY O FEATY", "FEATURE-ANFRAGEN", "PETICIONES DE FEAT", "DEMANDES DE FEAT"},
    {"Stars are calling. Jump on their tracks and grow your name every week.",
     "Gwiazdy dzwonią. Wskakuj na ich numery i buduj swoją markę co tydzień.",
     "Die Stars rufen an. Steig auf ihre Tracks ein und mach dir jede Woche einen Namen.",
     "Las estrellas te llaman. Súbete a sus temas y haz crecer tu nombre cada semana.",
     "Les stars t'appellent. Pose sur leurs morceaux et fais grandir ton nom chaque semaine."},
    {"BUILD YOUR STUDIO", "ZBUDUJ SWOJE STUDIO", "BAU DEIN STUDIO", "CONSTRUYE TU ESTUDIO", "CONSTRUIS TON STUDIO"},
    {"Better microphones, better monitors, better songs. Record at home and keep the money.",
     "Lepsze mikrofony, lepsze monitory, lepsze kawałki. Nagrywaj w domu i zatrzymaj kasę.",
     "Bessere Mikros, bessere Monitore, bessere Songs. Nimm zu Hause auf und behalte das Geld.",
     "Mejores micrófonos, mejores monitores, mejores canciones. Graba en casa y quédate el dinero.",
     "De meilleurs micros, de meilleurs moniteurs, de meilleurs sons. Enregistre chez toi et garde l'argent."},
    {"TOP THE HOT 100", "PODBIJ HOT 100", "AB IN DIE HOT 100", "CONQUISTA EL HOT 100", "DOMINE LE HOT 100"},
    {"Release, promote, shoot the video. One week at a time, all the way to number one.",
     "Wydawaj, promuj, kręć klip. Tydzień po tygodniu, aż na sam szczyt.",
     "Veröffentlichen, promoten, Video drehen. Woche für Woche bis ganz nach oben.",
     "Lanza, promociona, graba el videoclip. Semana a semana, hasta el número uno.",
     "Sors, fais la promo, tourne le clip. Semaine après semaine, jusqu'à la première place."},
});

Lang stageLanguage(Stage& stage) {
    // English stands in when no database is open, so a layer can still be built then.
    if (!stage.services().db) return Lang::en;
    return langFromCode(readGame(stage.db()).language);
}

// Button with a rounded body and a centred caption.
Button& captionButton(Node& parent, float x, float y, float w, float h, const std::string& text, Color body) {
    // x and y name the button's centre, not its corner.
    auto& b = parent.add<Button>(x, y, w, h);
    b.anchored(0.5f, 0.5f);
    b.add<Box>(0, 0, w, h, body, h / 2);
    auto& l = b.add<Label>(text, Face::Bold, 14, theme::kText, Align::Center);
    l.fixWidth(w);
    l.y = (h - l.h) / 2;
    return b;
}
}  // namespace

// On the dialog's blue the other buttons stand lighter than it, never darker, and the message is
// light enough to read at 4.5:1.
constexpr Color kDialogButton = Color::hex(0x4d5a86);
constexpr Color kDialogMessage = Color::hex(0xc4cad6);

std::unique_ptr<Node> buildAlertLayer(Stage& stage, const AlertSpec& spec) {
    auto layer = std::make_unique<Node>(0, 0, stage.width(), stage.height());
    // A dim sheet that swallows touches, and the dialog card in the middle.
    auto& sheet = layer->add<Button>(0, 0, stage.width(), stage.height());
    sheet.add<Box>(0, 0, stage.width(), stage.height(), theme::kDim);
    const float cw = std::min(300.f, stage.width() - 2 * theme::kDialogMargin);
    // The height of 150 is provisional: the message has to be measured before the real one is
    // known.
    auto& card = layer->add<Node>(stage.width() / 2, stage.height() / 2, cw, 150);
    card.centred();
    // A soft shadow under the card lifts it off the screen; its colour is the dialogs' own.
    auto& shadow = card.add<Box>(-3, 2, cw + 6, 150, Color{0, 0, 0, 0.35f}, 17);
    auto& body = card.add<Box>(0, 0, cw, 150, theme::kDialog, 14);
    body.border = 1;
    body.borderColor = Color::hex(0x4a5680);
    // A long title is set smaller, then on two lines; a dialog without a title starts with its message.
    auto& title = card.add<Label>(spec.title, Face::Display, 24, theme::kText, Align::Center);
    // Fitting comes before title.h is read below, since a title on two lines pushes the message
    // down.
    fitLabel(title, cw - 32, 18, 16);
    title.fixWidth(cw - 32).at(16, 16);
    auto& msg = card.add<Label>(spec.message, Face::Text, 13, kDialogMessage, Align::Center, cw - 32);
    msg.x = 16;
    msg.y = spec.title.empty() ? 22 : title.y + title.h + 6;
    if (spec.title.empty()) title.visible = false;
    // The card grows with its message; the buttons sit beneath it.
    const float buttonsY = msg.y + msg.h + 16 + theme::kTouch / 2;
    // buttonsY is the centre of the button row, so half a button and a margin of 14 lie beneath
    // it.
    card.h = body.h = buttonsY + theme::kTouch / 2 + 14;
    shadow.h = card.h + 4;
    const size_t n = spec.buttons.size();
    // The row keeps 12 free at each side and 10 between buttons: a 300 wide card with two gives
    // (300 - 24 - 10) / 2 = 133 each. Without buttons the division is skipped.
    const float bw = n ? (cw - 24 - 10 * (n - 1)) / n : 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string label = spec.buttons[i];
        auto& b = captionButton(card, 12 + bw / 2 + i * (bw + 10), buttonsY, bw, theme::kTouch, label,
                                i + 1 == n ? theme::kCardDark : kDialogButton);
        Alerts* alerts = stage.services().alerts;
        // The label is captured by copy, so the tap does not depend on spec still existing. Its
        // text is all that tells the service which button was pressed.
        b.onTap = [alerts, label] { alerts->press(label); };
    }
    return layer;
}

namespace {
// The advertisement keeps what its countdown needs, so a frame reads nothing from the database.
class AdLayer : public Node {
public:
    AdLayer(float w, float h, Lang lang) : Node(0, 0, w, h), lang(lang) {}
    Lang lang;
    // Points at a child of this layer; null until buildAdLayer has created the label.
    Label* countdown = nullptr;
};
}  // namespace

std::unique_ptr<Node> buildAdLayer(Stage& stage) {
    const Lang lang = stageLanguage(stage);
    const float W = stage.width(), H = stage.height();
    auto layer = std::make_unique<AdLayer>(W, H, lang);
    auto& sheet = layer->add<Button>(0, 0, W, H);  // swallows touches
    sheet.add<Gradient>(0, 0, W, H, Color::hex(0x1b2a52), Color::hex(0x0c0e16));
    // The pitch changes with each second of the clock: at 7400 ms, 7.4 modulo 3 is 1.4, cut to 1,
    // the second pitch.
    const int pitch = static_cast<int>(std::fmod(stage.clock().now() / 1000.0, 3.0));
    layer->add<Label>(kAdTexts.get(lang, kAdTag), Face::Bold, 10, theme::kMuted).at(14, 14);
    auto& brand = layer->add<Label>("Versario", Face::Display, 64, theme::kText, Align::Center);
    brand.fixWidth(W);
    // The spinning record, as the house advertisement's picture.
    auto& disc = layer->add<Image>("images/record.png", W / 2, 0, 120, 120);
    disc.centred();
    TweenSpec spin;
    spin.prop = TweenProp::Rotation;
    // A full turn ends where it began, so the loop restarts without a jump, and linear easing
    // keeps the speed even across it.
    spin.to[0] = 360;
    spin.ms = 4000;
    spin.ease = Ease::Linear;
    spin.repeat = Repeat::Loop;
    stage.clock().tween(disc, spin);
    // Headlines and bodies alternate in the enum, hence the step of two: pitch 1 gives kPitch2 and
    // kPitch2Body.
    auto& head = layer->add<Label>(kAdTexts.get(lang, kPitch1 + 2 * pitch), Face::Display, 28, theme::kAccent,
                                   Align::Center);
    fitLabel(head, W - 40, 22, 20);
    head.fixWidth(W - 40).at(20, 0);
    auto& body = layer->add<Label>(kAdTexts.get(lang, kPitch1Body + 2 * pitch), Face::Text, 13, theme::kText,
                                   Align::Center, W - 60);
    body.x = 30;
    // Top to bottom between the tag and the countdown above the close button: the brand, the
    // record (smaller when the room is short), the headline and the pitch, with even gaps.
    const float top = 36, bottom = H - 104;
    const float words = brand.h + head.h + 6 + body.h;
    // The record takes what is left after the words and four gaps of 10, within limits. With H =
    // 640 and words = 150 that is 310, capped at 120 + 40 = 160. The limits stay in order from H =
    // 224 up.
    const float discSize = std::clamp(bottom - top - words - 4 * 10, 56.f, std::min(170.f, 120 + (H - 480) * 0.25f));
    disc.scaleX = disc.scaleY = discSize / 120;
    // Four gaps share the rest: above the brand, on both sides of the record and below the body.
    // In the same example (500 - 150 - 160) / 4 = 47.5.
    const float gap = std::min(56.f, std::max(6.f, (bottom - top - words - discSize) / 4));
    // Once the gap reaches its cap of 56, the surplus is halved to keep the group centred: 300 to
    // share leaves 76, so 38 goes on top. When room is short the group starts at the top instead
    // of moving above it.
    float y = top + std::max(0.f, (bottom - top - words - discSize - 4 * gap) / 2) + gap;
    brand.y = y;
    y += brand.h + gap;
    disc.y = y + discSize / 2;
    y += discSize + gap;
    head.y = y;
    body.y = y + head.h + 6;
    auto& countdown = layer->add<Label>("", Face::Bold, 13, theme::kEnergy, Align::Center);
    countdown.fixWidth(W);
    countdown.y = H - 96;
    countdown.id = "ad-countdown";
    layer->countdown = &countdown;
    auto& close = captionButton(*layer, W / 2, H - 50, 150, theme::kTouch, kAdTexts.get(lang, kAdClose), theme::kPanelLight);
    close.id = "ad-close";
    AdService* ads = stage.services().ads;
    close.onTap = [ads] { ads->close(); };
    // Gives a rewarded advertisement its countdown text before the first frame.
    updateAdLayer(stage, *layer);
    return layer;
}

void updateAdLayer(Stage& stage, Node& layer) {
    AdService& ads = stage.ads();
    if (ads.showing() != AdUnit::Rewarded) return;
    // Measured from the start time rather than summed per frame, so uneven frames add no drift.
    const double left = AdService::kRewardCountdownMs - (stage.clock().now() - ads.shownAtMs());
    // Time left stays below zero on later frames, so the granted flag keeps the video from being
    // finished again.
    if (left <= 0 && !ads.rewardGranted()) ads.finishVideo();
    // This check follows the finish, so the video ends even when there is no label to write to.
    auto* ad = dynamic_cast<AdLayer*>(&layer);
    if (!ad || !ad->countdown) return;
    // The flag is read afresh, so a reward granted just above shows in the same call. Otherwise
    // seconds round up: 4200 ms left reads 5.
    if (ads.rewardGranted()) ad->countdown->setText(kAdTexts.get(ad->lang, kRewardEarned));
    else ad->countdown->setText(format(ad->lang, kAdTexts, kRewardIn, static_cast<int>(std::ceil(left / 1000.0))));
}

}  // namespace versario
