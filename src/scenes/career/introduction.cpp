// The introduction: greets a new artist once by the stage name, sums up what the game offers, and
// leads on to the appearance editor.
#include <algorithm>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kGreetingBefore, kGreetingAfter, kBody, kContinue };
const TextTable kTexts("hello", {
    // The greeting is these two around the stage name.
    {"Hello ", "Cześć ", "Hallo ", "¡Hola ", "Salut "},
    {"!", "!", "!", "!", " !"},
    {"You are just about to start your rapper career\n\n"
     "Create songs\nCollaborate with other rappers\nChoose your own covers\nRelease albums and singles\n"
     "Play concerts\nPromote your music\nGet views\nMake millions\nGet fans in social media\n"
     "Build your studio\nImprove your skills\nConquer Hot 100\nBeat records, get certificates\n"
     "Control posthumous career\n\n"
     "You have 100 energy points per week\n\n"
     "Good luck!",
     "Za chwilę zaczniesz swoją karierę rapera\n\n"
     "Twórz utwory\nWspółpracuj z innymi raperami\nWybieraj własne okładki\nWydawaj albumy i single\n"
     "Graj koncerty\nPromuj swoją muzykę\nZdobywaj wyświetlenia\nZarabiaj miliony\n"
     "Zdobywaj fanów w mediach społecznościowych\nRozbudowuj swoje studio\nRozwijaj swoje umiejętności\n"
     "Podbij Hot 100\nBij rekordy, zdobywaj certyfikaty\nKieruj karierą po śmierci\n\n"
     "Masz 100 punktów energii na tydzień\n\n"
     "Powodzenia!",
     "Gleich beginnt deine Karriere als Rapper\n\n"
     "Nimm Songs auf\nArbeite mit anderen Rappern zusammen\nWähle deine eigenen Cover\n"
     "Veröffentliche Alben und Singles\nSpiele Konzerte\nPromote deine Musik\nSammle Aufrufe\n"
     "Verdiene Millionen\nGewinne Fans in den sozialen Medien\nBaue dein Studio aus\n"
     "Verbessere deine Fähigkeiten\nErobere die Hot 100\nBrich Rekorde, hol dir Auszeichnungen\n"
     "Lenke deine Karriere über den Tod hinaus\n\n"
     "Du hast 100 Energiepunkte pro Woche\n\n"
     "Viel Glück!",
     "Estás a punto de empezar tu carrera de rapero\n\n"
     "Crea canciones\nColabora con otros raperos\nElige tus propias portadas\nLanza álbumes y sencillos\n"
     "Da conciertos\nPromociona tu música\nConsigue reproducciones\nGana millones\n"
     "Consigue fans en las redes sociales\nEquipa tu estudio\nMejora tus habilidades\nConquista el Hot 100\n"
     "Bate récords, consigue certificaciones\nControla tu carrera póstuma\n\n"
     "Tienes 100 puntos de energía por semana\n\n"
     "¡Buena suerte!",
     "Tu es sur le point de commencer ta carrière de rappeur\n\n"
     "Crée des morceaux\nCollabore avec d'autres rappeurs\nChoisis tes propres pochettes\n"
     "Sors des albums et des singles\nDonne des concerts\nFais la promo de ta musique\nCumule les vues\n"
     "Gagne des millions\nAttire des fans sur les réseaux sociaux\nÉquipe ton studio\n"
     "Améliore tes compétences\nConquiers le Hot 100\nBats des records, décroche des certifications\n"
     "Gère ta carrière posthume\n\n"
     "Tu as 100 points d'énergie par semaine\n\n"
     "Bonne chance !"},
    {"CONTINUE", "DALEJ", "WEITER", "CONTINUAR", "CONTINUER"},
});

// The body's paragraphs (separated by an empty line): the opening line, what the player can do,
// the weekly energy, and the good-luck wish. Each is drawn in its own style.
std::vector<std::string> paragraphs(const std::string& body) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t at = body.find("\n\n", from);
        out.push_back(body.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    return out;
}

class Introduction : public Scene {
public:
    Introduction(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        const Lang lang = this->lang();
        const DataRow artist = readData(db(), slot());

        addBackground(*this);
        Column col(*this, 16, 14, 360);
        const float W = col.width(), t = roominess(h, 660);

        // The greeting, near the top. A long stage name gets a smaller greeting, so it takes two
        // lines at most; the opening line under it.
        auto& head = add<Node>(col.left(), 0, W, 0);
        const std::string greetingText = kTexts.get(lang, kGreetingBefore) + artist.name + kTexts.get(lang, kGreetingAfter);
        float greetingSize = 36;
        for (; greetingSize > 20; greetingSize -= 4) {
            if (textLines(greetingText, Face::Display, greetingSize, W) <= (greetingSize > 28 ? 1u : 2u)) break;
        }
        auto& greeting = head.add<Label>(greetingText, Face::Display, greetingSize, theme::kText, Align::Center, W);
        const std::vector<std::string> parts = paragraphs(kTexts.get(lang, kBody));
        auto& opening = head.add<Label>(parts.front(), Face::Text, 12, theme::kMuted, Align::Center, W - 20);
        opening.at(10, greeting.h);
        head.h = opening.y + opening.h;

        // The week's energy (wrapping only when a translation is too long for one line), the
        // good-luck wish and CONTINUE at the foot.
        auto& energyRow = add<Node>(0, 0, w, 0);
        if (parts.size() > 2) {
            auto& energy = energyRow.add<Label>(parts[2], Face::Bold, 12, theme::kEnergy, Align::Center);
            const float iconSize = 13, gap = 5;
            wrapIfWide(energy, W - iconSize - gap);
            const float total = iconSize + gap + energy.w;
            energy.at((w - total) / 2 + iconSize + gap, 0);
            energyRow.add<Image>("images/energy.png", (w - total) / 2, (energy.h - iconSize) / 2, iconSize, iconSize)
                .color = theme::kEnergy;
            energyRow.h = energy.h;
        }
        auto& wishes = add<Node>(col.left(), 0, W, 0);
        for (size_t i = 3; i < parts.size(); ++i) {
            auto& wish = wishes.add<Label>(parts[i], Face::Display, 26, theme::kAccent, Align::Center, W);
            wish.at(0, wishes.h);
            wishes.h += wish.h;
        }
        const float bh = 44, bw = std::min(W, 240.f);
        auto& next = add<Button>((w - bw) / 2, 0, bw, bh);
        next.add<Box>(0, 0, bw, bh, theme::kCardDark, bh / 2);
        auto& caption = next.add<Label>(kTexts.get(lang, kContinue), Face::Bold, 16, theme::kWhite, Align::Center);
        caption.fixWidth(bw - 16).at(8, (bh - caption.h) / 2);
        next.id = "continue";
        next.onTap = [this] { stage().open("look"); };

        // What the player can do fills the room between; the gaps grow a little on a tall screen.
        col.gap(between(0, 30, t)).add(head).gap(between(10, 22, t));
        if (parts.size() > 1) col.fill(60, 1, [&](Rect r) { addCanDo(parts[1], r, between(12, 13.5f, t)); });
        col.gap(between(10, 22, t)).add(energyRow).gap(6).add(wishes).gap(between(12, 26, t)).add(next);
        col.gap(between(0, 30, t)).place();
    }

private:
    // What the player can do, one line each, spread over a panel in the room given.
    void addCanDo(const std::string& text, Rect room, float size) {
        const std::vector<std::string> lines = splitLines(text);
        const float col = room.w, left = room.x;
        auto& panel = addPanel(*this, left, room.y, col, 10);
        panel.add<Box>(col / 2 - 18, 0, 36, 3, theme::kAccent, 1.5f);
        const float available = std::max(10.f, room.h);
        const float inner = available - 24;
        // One size for every line: as large as the screen allows, small enough for the room.
        const float width = col - 24;
        float widest = 0, tall = 0;
        for (const std::string& line : lines) {
            widest = std::max(widest, textWidth(line, Face::Bold, size));
            tall += textHeight(line, Face::Bold, size, 0);
        }
        // Smaller when the widest line or all of them together would not fit.
        const float fitted = size * std::min({1.f, width / widest, inner / tall});
        std::vector<Label*> made;
        float total = 0;
        for (const std::string& line : lines) {
            auto& l = add<Label>(line, Face::Bold, fitted, theme::kText, Align::Center);
            l.fixWidth(width);
            made.push_back(&l);
            total += l.h;
        }
        // Even gaps between the lines, no wider than a little more than half a line.
        const float n = static_cast<float>(made.size());
        const float gap = std::clamp((inner - total) / n, 0.f, made.front()->h * 0.6f);
        // The panel hugs its lines and sits a little above the middle of the room it has.
        panel.h = std::min(available, total + gap * n + 24);
        panel.y = room.y + (available - panel.h) * 0.4f;
        float ly = panel.y + 12 + gap / 2;
        for (Label* l : made) {
            l->at(left + 12, ly);
            ly += l->h + gap;
        }
    }
};

}  // namespace

VERSARIO_SCENE("hello", Introduction);

}  // namespace versario
