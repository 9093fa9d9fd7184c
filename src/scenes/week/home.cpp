// The home hub: the artist at a glance (date, money, energy, buzz, portrait, names, followers,
// skills, status, last week's profit, the latest news) and the buttons to the appearance editor,
// the statistics, the wiki page, the news, the help overlay and the next-week button that plays
// the week.
#include <algorithm>
#include <array>
#include <memory>

#include "data/common.h"
#include "data/readers.h"
#include "rules/homeview.h"
#include "rules/weekadvance.h"
#include "ui/format.h"
#include "ui/hubpanels.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kFollowers, kSkills, kOvr, kLastWeekProfit, kLastNews, kWeekFailedTitle, kNoTrouble, kNoProfitYet, kNoNewsYet };
const TextTable kTexts("home", {
    {"followers", "obserwujących", "Follower", "seguidores", "abonnés"},
    {"Lyrics\nFlow\nSinging\nConfidence", "Tekst\nFlow\nŚpiew\nPewność siebie", "Texte\nFlow\nGesang\nSelbstvertrauen",
     "Letras\nFlow\nCanto\nConfianza", "Paroles\nFlow\nChant\nConfiance"},
    same("OVR"),
    {"LAST WEEK PROFIT", "ZYSK Z ZESZŁEGO TYGODNIA", "GEWINN DER LETZTEN WOCHE", "GANANCIAS DE LA ÚLTIMA SEMANA",
     "GAINS DE LA SEMAINE DERNIÈRE"},
    {"LAST NEWS", "OSTATNIE WIADOMOŚCI", "NEUESTE NACHRICHTEN", "ÚLTIMAS NOTICIAS", "DERNIÈRES NOUVELLES"},
    {"The week was not played", "Tydzień nie został rozegrany", "Die Woche wurde nicht gespielt",
     "La semana no se jugó", "La semaine n'a pas été jouée"},
    {"No trouble", "Bez kłopotów", "Keine Probleme", "Sin problemas", "Aucun souci"},
    {"Play the week to see what it earns", "Rozegraj tydzień, by zobaczyć zyski", "Spiel die Woche für die Einnahmen",
     "Juega la semana para ver lo que ganas", "Joue la semaine pour voir tes gains"},
    {"No news about you yet.", "Nie ma jeszcze wiadomości o tobie.", "Noch keine Nachrichten über dich.",
     "Aún no hay noticias sobre ti.", "Pas encore de nouvelles sur toi."},
});

// The week is played from 320 ms after the press, while the next-week screen shows; that screen
// opens the fresh home once 500 ms have passed and the week is done, so the new home always sees
// the finished week. In the window the week runs on a worker with a connection of its own while
// the screen animates; in the browser, which has no threads, it runs in slices of a few
// milliseconds at the start of each frame, and headless all its slices run at once. The timer
// belongs to no screen: the home it was started from is gone by then.
void startWeekAdvance(Stage& stage, int slot, Lang lang) {
    stage.clock().after(320, [&stage, slot, lang] {
        if (!stage.services().db) return;  // the app was closed in the meantime
        auto result = std::make_shared<WeekAdvanceResult>();
        Db& db = stage.db();
        Rng& rng = stage.rng();
        auto told = [&stage, result, slot, lang] {
            if (result->ok() && stage.services().db) rememberSongOrders(stage.db(), slot, result->songOrders);
            std::string why;
            if (result->status == WeekAdvanceResult::Status::storageFailure)
                why = kCommon.get(lang, storageSentence(result->failure));
            else if (result->status == WeekAdvanceResult::Status::damaged)
                why = kCommon.get(lang, common::kCareerDamaged);
            else
                return;
            stage.alerts().show({kTexts.get(lang, kWeekFailedTitle), why, {kCommon.get(lang, common::kOk)}},
                                [](int) {});
        };
        if (stage.services().backgroundThreads) {
            // The worker writes through a connection of its own: the shared one's hold on writes
            // (a full check of the file still running) is asked here first.
            if (!db.writesAllowed()) {
                result->status = WeekAdvanceResult::Status::storageFailure;
                result->failure = StorageFailure::other;
                told();
                return;
            }
            stage.runInBackground(
                [result, &db, &rng, path = db.path(), slot, lang](bool onWorker) {
                    *result = onWorker ? showBlackScreenOnOwnConnection(path, slot, lang, rng)
                                       : showBlackScreen(db, slot, lang, rng);
                },
                told);
            return;
        }
        auto week = std::make_shared<WeekInSlices>(db, slot, lang, rng);
        stage.runInSlices(
            [week, result] {
                if (!week->step()) return false;
                *result = week->result();
                return true;
            },
            told);
    });
    stage.open("loading");
}

// When home opens on a career whose list orders this run has not worked out yet (after a start),
// they are read before the player can reach the career tab, so that it and its lists sorted by a
// week's figures open without reading every song: in the window by a worker on a connection of
// its own, in the page a page of songs at a time beside the frames, headless at once. They are
// kept only when no change to the songs came in the meantime.
void workOutSongOrders(Stage& stage, int slot) {
    if (stage.backgroundBusy()) return;
    Db& db = stage.db();
    if (!shouldWorkOutSongOrders(db, slot)) return;
    const uint64_t seen = songChangesSeen(db);
    const auto keep = [&stage, slot, seen](std::optional<SongOrders> orders) {
        if (!orders || !stage.services().db) return;
        Db& shared = stage.db();
        if (songChangesSeen(shared) == seen && !keepsSongOrders(shared, slot))
            rememberSongOrders(shared, slot, std::move(orders));
    };
    if (!stage.services().backgroundThreads) {
        auto slices = std::make_shared<SongOrdersInSlices>(db, slot);
        stage.runInSlices([slices] { return slices->step(); }, [slices, keep] { keep(slices->result()); });
        return;
    }
    auto orders = std::make_shared<std::optional<SongOrders>>();
    stage.runInBackground(
        [orders, path = db.path(), slot](bool onWorker) {
            if (!onWorker) return;
            try {
                Db own(path, SQLite::OPEN_READONLY);
                *orders = readSongOrders(own, slot);
            } catch (const std::exception&) {
                // The file cannot be opened a second time: the lists read their orders themselves.
            }
        },
        [orders, keep] { keep(std::move(*orders)); });
}

class Home : public Scene {
public:
    Home(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        view_ = readHomeView(db());
        addBackground(*this);
        if (view_.damaged) {
            addNotPlayable(kCommon.get(view_.lang, common::kCareerDamaged));
            return;
        }
        if (!view_.exists && view_.readFailure != StorageFailure::none) {
            addNotPlayable(kCommon.get(lang(), storageSentence(view_.readFailure)));
            return;
        }
        if (!view_.exists) {
            addTabBar(*this, "home");
            return;
        }
        const Lang lang = view_.lang;
        const DataRow& d = view_.data;
        const float W = w, H = h;
        const float margin = theme::kMargin, innerW = W - 2 * margin;

        // The stack of panels between the header and the tab bar; a taller screen shares its extra
        // height out between the panels and the gaps.
        const float top = kHeaderHeight, bottom = H - kTabBarHeight;
        const float extra = std::max(0.f, bottom - top - 392);
        const float cardH = 108 + extra * 0.24f, skillsH = 64 + extra * 0.10f, profitH = 50 + extra * 0.10f,
                    newsH = 66 + extra * 0.14f, rowH = std::min(52.f, 40 + extra * 0.10f);
        const float used = hub::kBuzzHeight + cardH + skillsH + profitH + newsH + rowH;
        const float gap = std::max(4.f, (bottom - top - used) / 7);
        float y = top + gap;

        hub::addBuzzBar(*this, margin, y, innerW, view_.popularityFill);
        y += hub::kBuzzHeight + gap;

        const AvatarLooks looks = avatarOf(d);
        hub::addProfileCard(*this, {margin, y, innerW, cardH}, &looks, d.name, "@" + d.nick,
                            formatThousands(static_cast<double>(d.followers)), kTexts.get(lang, kFollowers));
        y += cardH + gap;

        const float statusW = std::max(110.f, innerW * 0.38f);
        const float skillsW = innerW - statusW - 8;
        const SkillsRow& s = view_.skills;
        hub::addSkillsPanel(*this, {margin, y, skillsW, skillsH}, std::to_string(view_.ratingShown),
                            kTexts.get(lang, kOvr), splitLines(kTexts.get(lang, kSkills)),
                            {std::to_string(s.lyrics), std::to_string(s.flow), std::to_string(s.singing),
                             std::to_string(s.selfconfidence)});
        // A free artist's "-" is not left alone: a tick and a word say that all is well.
        const bool free = view_.status.kind == CareerStatus::free;
        const std::string statusLine =
            free ? kTexts.get(lang, kNoTrouble)
                 : view_.status.dateWord + "\n" + dateText(lang, view_.status.week, view_.status.year);
        hub::addStatusPanel(*this, {margin + skillsW + 8, y, statusW, skillsH}, view_.status.title, statusLine, free);
        y += skillsH + gap;

        std::array<std::string, 3> figures;
        if (view_.lastWeek.exists) {
            figures = {formatCompact(static_cast<double>(view_.lastWeek.money), 2, 'k'),
                       formatCompact(static_cast<double>(view_.lastWeek.followers), 2, 'k'),
                       formatCompact(static_cast<double>(view_.lastWeek.views), 2, 'k')};
        }
        hub::addProfitPanel(*this, {margin, y, innerW, profitH}, kTexts.get(lang, kLastWeekProfit), figures,
                            kTexts.get(lang, kNoProfitYet));
        y += profitH + gap;

        workOutSongOrders(stage(), view_.slot);

        auto& news = add<Button>(margin, y, innerW, newsH);
        news.id = "news";
        hub::drawNewsCard(news, innerW, newsH, kTexts.get(lang, kLastNews), view_.news, kTexts.get(lang, kNoNewsYet));
        news.onTap = [this] { stage().open("news"); };
        y += newsH + gap;

        addBottomRow(y, rowH);

        const HeaderBar header =
            addHeaderBar(*this, lang, d.week, d.year, d.cash, d.weekpoints, true, kHelpSize + 2 * kHelpGap);
        addHelpButton(header);
        addTabBar(*this, "home");
    }

    // The death week shows the death overlay each time a home screen is built, once per build
    // (shown() runs again when an overlay closes).
    void shown() override {
        if (!view_.deathWeekNow || deathOverlayOpened_) return;
        deathOverlayOpened_ = true;
        stage().openOverlay("death", {}, {Effect::Fade, 250});
    }

private:
    // A career that cannot be played (its row is damaged, or the file cannot be read just now):
    // one sentence in a panel, and the way back to the slot menu.
    void addNotPlayable(const std::string& sentence) {
        const float col = std::min(w - 2 * theme::kMargin, 320.f);
        auto& panel = add<Box>((w - col) / 2, 0, col, 10, theme::kPanel, theme::kRadius);
        panel.id = "not-playable";
        auto& text = panel.add<Label>(sentence, Face::Bold, 14, theme::kText, Align::Center, col - 32);
        text.at(16, 18);
        panel.h = text.h + 36;
        panel.y = (h - kBackBand - panel.h) / 2;
        addBackButton(*this, [this] { stage().open("menu"); });
    }

    // Appearance, statistics and wiki as round buttons, the next-week button wide beside them.
    void addBottomRow(float y, float rowH) {
        const float margin = theme::kMargin;
        const float size = rowH, spacing = 10;
        const struct {
            const char* picture;
            const char* id;
            const char* scene;
        } buttons[3] = {{"images/look.png", "look", "look"},
                        {"images/statistics.png", "statistics", "stats"},
                        {"images/wiki.png", "wiki", "wiki"}};
        float x = margin;
        for (const auto& b : buttons) {
            auto& button = add<Button>(x, y, size, size);
            button.id = b.id;
            hub::drawRoundIcon(button, size, b.picture);
            const std::string scene = b.scene;
            button.onTap = [this, scene] { stage().open(scene); };
            x += size + spacing;
        }
        const float nextX = x + 4, nextW = w - margin - nextX;
        auto& next = add<Button>(nextX, y, nextW, rowH);
        next.id = "next-week";
        Image& arrow = hub::drawNextWeek(next, nextW, rowH);
        hub::driftArrow(stage().clock(), arrow);
        next.onTap = [this] {
            if (advancing_) return;  // one press plays one week
            advancing_ = true;
            startWeekAdvance(stage(), view_.slot, view_.lang);
        };
    }

    // The help button sits in the middle of the header, between the date and the cash, with room
    // for a finger: its touch area is a little taller than the header.
    static constexpr float kHelpSize = theme::kTouch, kHelpGap = 4;
    void addHelpButton(const HeaderBar& header) {
        float left = theme::kMargin, right = w - theme::kMargin;
        if (header.date) left = header.date->x + header.date->w + kHelpGap;
        if (header.cash) right = header.cash->x - header.cash->w - kHelpGap;
        const float half = kHelpSize / 2;
        const float cx = std::clamp((left + right) / 2, left + half, std::max(left + half, right - half));
        const float size = kHelpSize;
        auto& help = header.root->add<Button>(cx - half, 0, size, size);
        help.id = "help";
        auto& icon = help.add<Image>("images/help.png", size / 2, kHeaderHeight / 2, 20, 20);
        icon.centred();
        icon.color = theme::kMuted;
        help.onTap = [this] { stage().openOverlay("help1", {}, {Effect::SlideDown, 300}); };
    }

    HomeView view_;
    bool deathOverlayOpened_ = false;
    bool advancing_ = false;
};

}  // namespace

VERSARIO_SCENE("home", Home);

}  // namespace versario
