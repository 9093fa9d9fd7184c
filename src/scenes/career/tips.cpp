// The tips: five short guides to playing, paged with the arrows beside the title, wrapping round
// at both ends; every visit starts on the first.
#include <algorithm>
#include <string>
#include <vector>

#include "data/common.h"
#include "ui/layout.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// A title and its body for each page, in page order.
const TextTable kPages("tips", {
    {"How to release single", "Jak wydać singiel", "So bringst du eine Single raus", "Cómo lanzar un sencillo",
     "Comment sortir un single"},
    {"1. Create a song\n(CREATE > SONG)\n\n2. Set its album to \"-\"\n\n3. Choose a cover\n(EDIT > CHOOSE COVER)\n\n"
     "4. Release the single\n(RELEASE > SINGLES)\n\n5. Promote it\n(PROMOTE)\n\n"
     "You can edit your songs\n(EDIT > EDIT SONGS)\n\nYou can make a remix\n(CREATE > REMIX)",
     "1. Nagraj utwór\n(STWÓRZ > UTWÓR)\n\n2. Ustaw album na \"-\"\n\n3. Wybierz okładkę\n(EDYTUJ > WYBIERZ OKŁADKĘ)\n\n"
     "4. Wydaj singiel\n(WYDAJ > SINGLE)\n\n5. Wypromuj go\n(PROMUJ)\n\n"
     "Utwory możesz edytować\n(EDYTUJ > EDYTUJ UTWORY)\n\nMożesz zrobić remiks\n(STWÓRZ > REMIKS)",
     "1. Nimm einen Song auf\n(ERSTELLEN > SONG)\n\n2. Stell sein Album auf \"-\"\n\n"
     "3. Wähle ein Cover\n(BEARBEITEN > COVER WÄHLEN)\n\n4. Bring die Single raus\n(RELEASEN > SINGLES)\n\n"
     "5. Bewirb sie\n(BEWERBEN)\n\nDeine Songs kannst du bearbeiten\n(BEARBEITEN > SONGS BEARBEITEN)\n\n"
     "Du kannst einen Remix machen\n(ERSTELLEN > REMIX)",
     "1. Graba una canción\n(CREAR > CANCIÓN)\n\n2. Pon su álbum en \"-\"\n\n3. Elige una portada\n"
     "(EDITAR > ELEGIR PORTADA)\n\n4. Lanza el sencillo\n(LANZAR > SENCILLOS)\n\n5. Promociónalo\n(PROMOCIONAR)\n\n"
     "Puedes editar tus canciones\n(EDITAR > EDITAR CANCIONES)\n\nPuedes hacer un remix\n(CREAR > REMIX)",
     "1. Enregistre un morceau\n(CRÉER > CHANSON)\n\n2. Mets son album sur \"-\"\n\n3. Choisis une pochette\n"
     "(MODIFIER > CHOISIR LA POCHETTE)\n\n4. Sors le single\n(SORTIR > SINGLES)\n\n5. Fais-en la promo\n"
     "(PROMOUVOIR)\n\nTu peux modifier tes morceaux\n(MODIFIER > MODIFIER LES TITRES)\n\n"
     "Tu peux faire un remix\n(CRÉER > REMIX)"},
    {"How to release album", "Jak wydać album", "So bringst du ein Album raus", "Cómo lanzar un álbum",
     "Comment sortir un album"},
    {"1. Create a new album\n(CREATE > ALBUM)\n\n2a. Create songs and choose the album for them\n"
     "(CREATE > SONG or REMIX)\n\n2b. Move old songs into it\n(EDIT > MOVE SONG)\n\n3. Choose a cover\n"
     "(EDIT > CHOOSE COVER)\n\n4. Release the album\n(RELEASE > ALBUMS)\n\n5. Promote it\n(PROMOTE)\n\n"
     "You can edit albums and songs\n(EDIT)",
     "1. Stwórz nowy album\n(STWÓRZ > ALBUM)\n\n2a. Nagraj utwory i wybierz dla nich album\n"
     "(STWÓRZ > UTWÓR lub REMIKS)\n\n2b. Przenieś do niego stare utwory\n(EDYTUJ > PRZENIEŚ UTWÓR)\n\n"
     "3. Wybierz okładkę\n(EDYTUJ > WYBIERZ OKŁADKĘ)\n\n4. Wydaj album\n(WYDAJ > ALBUMY)\n\n5. Wypromuj go\n"
     "(PROMUJ)\n\nAlbumy i utwory możesz edytować\n(EDYTUJ)",
     "1. Leg ein neues Album an\n(ERSTELLEN > ALBUM)\n\n2a. Nimm Songs auf und wähle das Album für sie\n"
     "(ERSTELLEN > SONG oder REMIX)\n\n2b. Verschiebe alte Songs hinein\n(BEARBEITEN > SONG VERSCHIEBEN)\n\n"
     "3. Wähle ein Cover\n(BEARBEITEN > COVER WÄHLEN)\n\n4. Bring das Album raus\n(RELEASEN > ALBEN)\n\n"
     "5. Bewirb es\n(BEWERBEN)\n\nAlben und Songs kannst du bearbeiten\n(BEARBEITEN)",
     "1. Crea un álbum nuevo\n(CREAR > ÁLBUM)\n\n2a. Graba canciones y elige el álbum para ellas\n"
     "(CREAR > CANCIÓN o REMIX)\n\n2b. Mueve canciones antiguas a él\n(EDITAR > MOVER CANCIÓN)\n\n"
     "3. Elige una portada\n(EDITAR > ELEGIR PORTADA)\n\n4. Lanza el álbum\n(LANZAR > ÁLBUMES)\n\n"
     "5. Promociónalo\n(PROMOCIONAR)\n\nPuedes editar álbumes y canciones\n(EDITAR)",
     "1. Crée un nouvel album\n(CRÉER > ALBUM)\n\n2a. Enregistre des morceaux et choisis-leur l'album\n"
     "(CRÉER > CHANSON ou REMIX)\n\n2b. Déplaces-y d'anciens morceaux\n(MODIFIER > DÉPLACER UN TITRE)\n\n"
     "3. Choisis une pochette\n(MODIFIER > CHOISIR LA POCHETTE)\n\n4. Sors l'album\n(SORTIR > ALBUMS)\n\n"
     "5. Fais-en la promo\n(PROMOUVOIR)\n\nTu peux modifier albums et morceaux\n(MODIFIER)"},
    {"How to create better songs", "Jak tworzyć lepsze utwory", "So machst du bessere Songs",
     "Cómo crear mejores canciones", "Comment faire de meilleurs morceaux"},
    {"Rent a better studio\n(CREATE > SONG > STUDIO)\n\nUpgrade your own studio\n(headphones tab)\n\n"
     "Improve your skills: lyrics, flow, singing\n(calendar tab > SKILLS)\n\n"
     "Gain self-confidence: concerts, performances\n(calendar tab > PERFORM)",
     "Wynajmij lepsze studio\n(STWÓRZ > UTWÓR > STUDIO)\n\nUlepsz swoje studio\n(zakładka ze słuchawkami)\n\n"
     "Rozwijaj umiejętności: tekst, flow, śpiew\n(zakładka z kalendarzem > UMIEJĘTNOŚCI)\n\n"
     "Zyskaj pewność siebie: koncerty, występy\n(zakładka z kalendarzem > WYSTĘPY)",
     "Miete ein besseres Studio\n(ERSTELLEN > SONG > STUDIO)\n\nRüste dein eigenes Studio auf\n(Kopfhörer-Tab)\n\n"
     "Verbessere deine Fähigkeiten: Texte, Flow, Gesang\n(Kalender-Tab > FÄHIGKEITEN)\n\n"
     "Gewinne Selbstvertrauen: Konzerte, Auftritte\n(Kalender-Tab > AUFTRITTE)",
     "Alquila un estudio mejor\n(CREAR > CANCIÓN > STUDIO)\n\nMejora tu propio estudio\n"
     "(pestaña de los auriculares)\n\nMejora tus habilidades: letras, flow, canto\n(pestaña del calendario > HABILIDADES)\n\n"
     "Gana confianza: conciertos, actuaciones\n(pestaña del calendario > ACTUACIONES)",
     "Loue un meilleur studio\n(CRÉER > CHANSON > STUDIO)\n\nAméliore ton propre studio\n"
     "(onglet casque)\n\nTravaille tes compétences : paroles, flow, chant\n(onglet calendrier > COMPÉTENCES)\n\n"
     "Gagne en confiance : concerts, scènes\n(onglet calendrier > SCÈNE)"},
    {"Tips for more views", "Jak zdobyć więcej wyświetleń", "Tipps für mehr Aufrufe", "Consejos para más visitas",
     "Astuces pour plus de vues"},
    {"Create better songs\n(see the previous page)\n\nGet more buzz\n(calendar tab > MARKETING, SOCIAL MEDIA)\n\n"
     "Collaborate with other rappers\n(CREATE > SONG > GUESTS)\n\nBuy promotion\n(PROMOTE)",
     "Twórz lepsze utwory\n(zobacz poprzednią stronę)\n\nZdobądź większy rozgłos\n"
     "(zakładka z kalendarzem > MARKETING, MEDIA SPOŁECZNOŚCIOWE)\n\nWspółpracuj z innymi raperami\n(STWÓRZ > UTWÓR > GOŚCIE)\n\n"
     "Kup promocję\n(PROMUJ)",
     "Mach bessere Songs\n(siehe vorige Seite)\n\nSorg für mehr Hype\n(Kalender-Tab > MARKETING, SOZIALE MEDIEN)\n\n"
     "Arbeite mit anderen Rappern\n(ERSTELLEN > SONG > GÄSTE)\n\nKauf Werbung\n(BEWERBEN)",
     "Crea mejores canciones\n(mira la página anterior)\n\nConsigue más popularidad\n"
     "(pestaña del calendario > MARKETING, REDES SOCIALES)\n\nColabora con otros raperos\n(CREAR > CANCIÓN > INVITADOS)\n\n"
     "Compra promoción\n(PROMOCIONAR)",
     "Fais de meilleurs morceaux\n(vois la page précédente)\n\nGagne en notoriété\n"
     "(onglet calendrier > MARKETING, RÉSEAUX SOCIAUX)\n\nCollabore avec d'autres rappeurs\n"
     "(CRÉER > CHANSON > INVITÉS)\n\nAchète de la promo\n(PROMOUVOIR)"},
    {"How to make money", "Jak zarabiać pieniądze", "So verdienst du Geld", "Cómo ganar dinero",
     "Comment gagner de l'argent"},
    {"Views on your music\n(RELEASE, PROMOTE)\n\nJobs\n(calendar tab > EARN MONEY)\n\n"
     "Crimes\n(calendar tab > EARN MONEY)\nWarning! You can go to jail!\n\nConcerts\n(calendar tab > PERFORM)\n\n"
     "TV and radio interviews\n(calendar tab > PERFORM)",
     "Wyświetlenia twojej muzyki\n(WYDAJ, PROMUJ)\n\nPraca\n(zakładka z kalendarzem > ZARABIANIE)\n\n"
     "Przestępstwa\n(zakładka z kalendarzem > ZARABIANIE)\nUwaga! Możesz trafić do więzienia!\n\n"
     "Koncerty\n(zakładka z kalendarzem > WYSTĘPY)\n\nWywiady w TV i radiu\n(zakładka z kalendarzem > WYSTĘPY)",
     "Aufrufe deiner Musik\n(RELEASEN, BEWERBEN)\n\nJobs\n(Kalender-Tab > GELD VERDIENEN)\n\n"
     "Verbrechen\n(Kalender-Tab > GELD VERDIENEN)\nAchtung! Du kannst im Gefängnis landen!\n\n"
     "Konzerte\n(Kalender-Tab > AUFTRITTE)\n\nTV- und Radiointerviews\n(Kalender-Tab > AUFTRITTE)",
     "Visitas de tu música\n(LANZAR, PROMOCIONAR)\n\nTrabajos\n(pestaña del calendario > GANAR DINERO)\n\n"
     "Delitos\n(pestaña del calendario > GANAR DINERO)\n¡Cuidado! ¡Puedes ir a la cárcel!\n\n"
     "Conciertos\n(pestaña del calendario > ACTUACIONES)\n\nEntrevistas en TV y radio\n(pestaña del calendario > ACTUACIONES)",
     "Les vues de ta musique\n(SORTIR, PROMOUVOIR)\n\nPetits boulots\n(onglet calendrier > GAGNER DE L'ARGENT)\n\n"
     "Délits\n(onglet calendrier > GAGNER DE L'ARGENT)\nAttention ! Tu peux finir en prison !\n\n"
     "Concerts\n(onglet calendrier > SCÈNE)\n\nInterviews à la télé et à la radio\n(onglet calendrier > SCÈNE)"},
});
// Must be half the number of rows in kPages, where a page takes two: its title at 2 * i and its
// body at 2 * i + 1. The fifth page has index 4 and uses rows 8 and 9. A new page needs both rows
// and a higher count here, or it is never reached.
constexpr size_t kPageCount = 5;

// The page indicator, with the same pattern in every language: the first page of five reads 1/5.
const TextTable kTexts("tipspage", {same("{0}/{1}")});

// Keeps one panel and one body node for the whole visit and refills the body with labels for each
// page. Both the measuring in build and the showing of a page go through layOutPage, so a page is
// measured by the same rules it is later drawn by.
class Tips : public Scene {
public:
    Tips(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    // The steps depend on each other: the column has to be placed before the panel can be measured
    // against, the panel gets its final height before a page is shown, and the indicator has to
    // exist before the first call of show.
    void build() override {
        addBackground(*this);
        const float t = roominess(h);
        Column col(*this, between(10, 18, t), kBackBand, 420);

        // The title between the page arrows; the arrows wrap round at both ends.
        std::vector<std::string> titles;
        // Takes the even rows of kPages, the titles. The picker's index is therefore the page
        // number itself, which show turns back into a row for the body.
        for (size_t i = 0; i < kPageCount; ++i) titles.push_back(kPages.get(lang(), 2 * i));
        ArrowPickerStyle look{theme::kPanel};
        look.size = between(15, 17, t);
        look.minSize = 12;
        auto& picker = add<ArrowPicker>(stage(), "page", std::move(titles), 0, col.left(), 0, col.width(),
                                        between(48, 56, t), look);
        // Setting the handler shows nothing yet, so build calls show for the first page itself.
        picker.onChange = [this](size_t page) { show(page); };

        // The page's body, centred in a panel that takes the rest of the height.
        col.gap(0, 0.1f).add(picker).gap(theme::kGap, 0.2f).fill(300, 1, [this](Rect r) {
            // The panel is made from the rectangle the column hands over, which is why it is kept
            // in a member: the lines after place() use it without a null check.
            panel_ = &add<Box>(r.x, r.y, r.w, r.h, theme::kPanel, theme::kRadius);
        });
        // Has to come before the measuring below, which reads the panel's width and height.
        col.place();
        // The panel holds the tallest page and no more, so that a page never floats in an empty
        // panel and the panel stays put from page to page.
        float tallest = 0;
        // Lays out every page once just for its height. It leaves the last page's labels in the
        // body, and they are replaced when show lays out the first page. This starts from the
        // panel's full height, so each page gets the largest size the screen allows.
        for (size_t page = 0; page < kPageCount; ++page) tallest = std::max(tallest, layOutPage(page));
        // Only ever shrinks the panel. With a padding of 10, an extra of 8 and a tallest page of
        // 300, the height wanted is 328: a panel of 400 comes down to that, while one of 320 stays
        // as it is. A shrunk panel still has room for each page at the size measured above, so the
        // sizes do not change when the pages are shown.
        panel_->h = std::min(panel_->h, tallest + 2 * theme::kPad + between(8, 20, t));

        addCornerBackButton(*this, [this] { stage().open("options"); });
        // Made empty, since show writes its text and works out its place from the measured width.
        indicator_ = &add<Label>("", Face::Bold, 15, theme::kMuted, Align::Right);
        indicator_->id = "page";
        // Fills the body and the indicator for the first page, which the picker also starts on.
        show(0);
    }

private:
    // Shows page i: its body at the largest size that fits the panel, and the indicator.
    // Lays a page's body out at the largest size that fits the panel; returns its height.
    float layOutPage(size_t page) {
        // The body is created on the first call, which comes from the measuring loop, and reused
        // from then on. Its width is the panel's less the padding on both sides. Later calls
        // change its children and height but never the node itself, so the pointer stays good.
        if (!body_) body_ = &panel_->add<Node>(theme::kPad, 0, panel_->w - 2 * theme::kPad, 0);
        // The odd rows are the bodies. Where the text has two line breaks in a row the split
        // leaves an empty line, which layOut turns into a gap.
        const std::vector<std::string> lines = splitLines(kPages.get(lang(), 2 * page + 1));
        // Read afresh on each call, because build lowers the panel's height between measuring the
        // pages and showing them.
        const float room = panel_->h - 2 * theme::kPad;
        // Has no condition of its own and ends through the break, so at least one layout is always
        // made. Starting at 13 it tries 13, 12.5 and so on down to 9, nine layouts at most. A
        // start such as 13.3 passes 9.3 and ends at 8.8, so 9 is where the search stops and not an
        // exact smallest size.
        for (float size = between(13, 15, roominess(h));; size -= 0.5f) {
            layOut(lines, size);
            // The height can be judged only after a real layout, as it depends on how the labels
            // come out at that size. The second test ends the search for a text that fits at no
            // size, and the last layout is kept.
            if (body_->h <= room || size <= 9) break;
        }
        return body_->h;
    }

    // Called by the picker with a page index from 0, and once by build. It expects the panel and
    // the indicator to exist already.
    void show(size_t page) {
        // The same node is faded for every page, so a fade still running from the previous page is
        // stopped before a new one starts. Otherwise quick paging would leave two of them working
        // on one node.
        if (body_) stage().clock().stopTweens(*body_);
        layOutPage(page);
        // Centres the body in the panel, but never closer to the top than the padding. A body of
        // 200 in a panel of 328 starts at 64. It has to follow the layout, which sets the body's
        // height.
        body_->y = std::max(theme::kPad, (panel_->h - body_->h) / 2);
        fadeIn(stage(), *body_, 300);

        // Pages count from 0 in the code and from 1 for the player, hence the added one.
        indicator_->setText(format(lang(), kTexts, 0, page + 1, kPageCount));
        // The position below is worked out from the label's size, so it has to be measured again
        // after each change of text.
        indicator_->measure();
        // Puts the right edge at the margin and the middle 32 above the bottom of the screen. At a
        // screen height of 640 and a label height of 18 the label starts at 599, with its middle
        // at 608.
        indicator_->at(w - theme::kMargin - indicator_->w, h - 12 - 20 - indicator_->h / 2);
    }

    // The body's lines at one size: each step in the text colour, the buttons that perform it (a
    // line in parentheses) in the card blue beneath it, and an empty line as a short gap.
    void layOut(const std::vector<std::string>& lines, float size) {
        // Removes the labels of the previous page or of the previous size tried, as this runs
        // several times for one page while the size is being searched for.
        body_->clearChildren();
        float y = 0;
        for (const std::string& line : lines) {
            // Must stay ahead of the look at the first character, since front() on an empty string
            // is undefined. The gap follows the type size: at size 14 it is 9.8.
            if (line.empty()) {
                y += size * 0.7f;
                continue;
            }
            // Only the first character is looked at, so a translation has to put the parenthesis
            // at the start of its own line to be shown as buttons. One in the middle of a line
            // stays plain text.
            const bool buttons = line.front() == '(';
            auto& label = body_->add<Label>(line, buttons ? Face::Bold : Face::Text, buttons ? size - 1.5f : size,
                                            buttons ? theme::kCard : theme::kText, Align::Center, body_->w);
            label.at(0, y);
            // Moves on by the height the label really has, so lines of different sizes follow each
            // other without overlapping.
            y += label.h;
        }
        // This is the height layOutPage compares with the room and show centres by, so it must be
        // set on every layout.
        body_->h = y;
    }

    // The three pointers only refer to nodes made with add, and nothing here deletes them. This
    // one is null until the column has been placed in build.
    Box* panel_ = nullptr;
    Node* body_ = nullptr;
    // Null while build measures the pages, which is why layOutPage leaves it alone and only show
    // writes to it.
    Label* indicator_ = nullptr;
};

}  // namespace

VERSARIO_SCENE("tips", Tips);

}  // namespace versario
