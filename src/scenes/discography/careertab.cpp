// The career tab: last week's five most popular songs with their credits, the latest album and
// the latest single with their covers, and the ways to every list of the released work, the
// charts and the honours. It only reads; everything but the header and the tab bar scrolls.
#include <memory>

#include "data/common.h"
#include "rules/discography.h"
#include "ui/covers.h"
#include "ui/format.h"
#include "ui/layout.h"
#include "ui/menubutton.h"
#include "ui/songrows.h"
#include "ui/stage.h"
#include "ui/textfit.h"
#include "ui/widgets.h"

namespace versario {

namespace {

// Reads everything the tab shows in one call, then lays it out from top to bottom in a single
// column inside a scroll view, between a fixed header and a fixed tab bar. Sections are made by
// heading, which can carry a button to a full list; the menu below is made from a table of scenes.
// Buttons lead on in one of two ways: keepAndOpen leaves this scene for another but keeps it,
// while openOverlayOn lays a sheet over it. Both disable a button whose scene isn't registered.
enum {
    kPopular,
    kLastAlbum,
    kLastSingle,
    kAlbums,
    kSingles,
    kAllSongs,
    kBestSongs,
    kVideos,
    kFeatures,
    kHot,
    kCertifications,
    kRecords,
};
// The entries stand in the order of the enum above, which indexes them. The {0} in the features
// caption is filled with the artist's name in capitals when the menu is built.
const TextTable kTexts("settings", {
    {"Popular", "Popularne", "Beliebt", "Populares", "Populaires"},
    {"Last Album", "Ostatni album", "Letztes Album", "Último álbum", "Dernier album"},
    {"Last Single", "Ostatni singiel", "Letzte Single", "Último sencillo", "Dernier single"},
    {"ALBUMS", "ALBUMY", "ALBEN", "ÁLBUMES", "ALBUMS"},
    {"SINGLES", "SINGLE", "SINGLES", "SENCILLOS", "SINGLES"},
    {"ALL SONGS", "WSZYSTKIE UTWORY", "ALLE SONGS", "TODAS LAS CANCIONES", "TOUS LES TITRES"},
    {"THE BEST SONGS", "NAJLEPSZE UTWORY", "DIE BESTEN SONGS", "LAS MEJORES CANCIONES", "LES MEILLEURS TITRES"},
    same("MUSIC VIDEOS"),
    same("FEATURNING {0}"),
    same("HOT 100"),
    {"CERTIFICATIONS", "CERTYFIKATY", "AUSZEICHNUNGEN", "CERTIFICACIONES", "CERTIFICATIONS"},
    {"WORLD RECORDS", "REKORDY ŚWIATA", "WELTREKORDE", "RÉCORDS MUNDIALES", "RECORDS DU MONDE"},
});

constexpr float kLastCover = 64;

class CareerTabScreen : public Scene {
public:
    CareerTabScreen(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        // A local of build: whatever a tap needs later has to be copied out of it into the
        // handler.
        const CareerTab tab = readCareerTab(db(), slot());
        addBackground(*this);
        addHeaderBar(*this, lang(), tab.week, tab.year, tab.cash, tab.weekpoints);

        const float top = kHeaderHeight, bottom = h - kTabBarHeight;
        // The scroll view takes just the height between header and tab bar, so its content can't
        // lie under either of them at rest.
        auto& scroll = add<ScrollView>(ScrollView::Axis::Vertical, 0, top, w, bottom - top);
        Node& page = scroll.content();
        const float m = theme::kMargin, width = w - 2 * m;
        Column col(m, theme::kGap, width, bottom - top - theme::kGap);

        col.add(heading(page, kTexts.get(lang(), kPopular), width));
        // The rank is the position in the list plus one, so the order of tab.popular decides it.
        // With no songs only the heading is left.
        for (size_t i = 0; i < tab.popular.size(); ++i) {
            const PopularSong& p = tab.popular[i];
            Node& row = page.add<Node>(m, 0, width, 0);
            addRankRow(row, {.rank = std::to_string(i + 1),
                             .title = p.song.title,
                             .line = formatThousandsSpace(static_cast<double>(p.song.views2)) + " \u2219 " + p.credits,
                             .lineCounts = Counted::views});
            // The row was made with height 0 and goes into the column only after addRankRow has
            // filled it.
            col.gap(6).add(row);
        }

        col.gap(16).add(heading(page, kTexts.get(lang(), kLastAlbum), width, kAlbums, "albums"));
        // Without an album the heading and its button still stand; only the cover row is left out.
        if (tab.lastAlbum) {
            // This reference points into tab, which is gone once build returns, so the tap handler
            // captures the id by value.
            const AlbumItem& a = *tab.lastAlbum;
            Node& row = page.add<Node>(m, 0, width, 0);
            addCoverRow(row, {.picture = albumCoverPicture(stage().services().documents, a.id),
                              .title = a.name,
                              .date = std::to_string(a.year),
                              .cover = kLastCover,
                              .onTap = [this, id = a.id] { stage().openOverlay("album", {.album = id}, kSheetIn); },
                              .id = "last-album"});
            col.gap(6).add(row);
        }

        col.gap(16).add(heading(page, kTexts.get(lang(), kLastSingle), width, kSingles, "singles"));
        if (tab.lastSingle) {
            // The cover is looked up with both the song's id and its album. The tap passes the
            // song's id on, and the single's page reads it from args().song.
            const SongItem& s = *tab.lastSingle;
            Node& row = page.add<Node>(m, 0, width, 0);
            addCoverRow(row, {.picture = songCoverPicture(stage().services().documents, s.id, s.album),
                              .title = s.title,
                              .date = std::to_string(s.year),
                              .cover = kLastCover,
                              .onTap = [this, id = s.id] { stage().openOverlay("single", {.song = id}, kSheetIn); },
                              .id = "last-single"});
            col.gap(6).add(row);
        }

        col.gap(18);
        struct Way {
            std::string caption;
            const char* picture;
            const char* id;
            const char* scene;
            // Must agree with how the scene closes itself: allsongs, top, feat and achievments
            // close an overlay, while videos goes back to the scene "settings" and so is opened as
            // a scene of its own.
            bool overlay;
        };
        const Way ways[] = {
            {kTexts.get(lang(), kAllSongs), "images/song.png", "all-songs", "allsongs", true},
            {kTexts.get(lang(), kBestSongs), "images/star.png", "best-songs", "top", true},
            {kTexts.get(lang(), kVideos), "images/video.png", "music-videos", "videos", false},
            {format(lang(), kTexts, kFeatures, upperCase(tab.name)), "images/feat.png", "features", "feat", true},
            {kTexts.get(lang(), kHot), "images/chart.png", "hot-100", "billboard", true},
            {kTexts.get(lang(), kCertifications), "images/certificate.png", "certifications", "cert", true},
            {kTexts.get(lang(), kRecords), "images/globe.png", "world-records", "achievments", true},
        };
        // The gap of 18 set before the table already stands above the first button, so the gap of
        // 6 goes only between buttons.
        bool first = true;
        // Runs parallel to captions, one entry each per way in the same order. Both are collected
        // first because a common size can only be found once all the captions are known.
        std::vector<Button*> menu;
        std::vector<std::string> captions;
        for (const Way& way : ways) {
            // The column positions the holder, and the button sits at 0, 0 inside it.
            Node& holder = page.add<Node>(m, 0, width, theme::kButtonHeight + 2);
            Button& b = addMenuButton(holder, 0, 0, width, theme::kButtonHeight + 2, way.caption, way.picture);
            menu.push_back(&b);
            captions.push_back(way.caption);
            b.id = way.id;
            if (way.overlay) {
                openOverlayOn(b, way.scene);
            } else {
                keepAndOpen(b, way.scene);
            }
            if (!first) col.gap(6);
            first = false;
            col.add(holder);
        }
        // The seven ways read at one size; a long name in the features caption is cut instead.
        fitMenuCaptionsAlike(menu, captions);
        // An almost empty node that ends the column, so that the last button can be scrolled clear
        // of the bottom edge.
        col.gap(theme::kGap * 2).add(page.add<Node>(0, 0, w, 1));
        // Called once, after the last node has been added to the column.
        col.place();
        addTabBar(*this, "settings");
        // Over the tab bar's edge too: the chevron stands astride it, between the middle tabs.
        addListFade(*this, scroll, 34);
    }

private:
    // A section heading, with a small button at its right that opens a full list.
    Node& heading(Node& page, const std::string& text, float width, int button = -1, const char* scene = "") {
        // The row is as high as a touch target, and so is the button in it, although the pill
        // drawn inside is only 28 high.
        const float hh = theme::kTouch;
        Node& row = page.add<Node>(theme::kMargin, 0, width, hh);
        // The heading may use the full width unless a button takes its share below.
        float room = width;
        // The default of -1 means no button; the test also keeps a negative value from being cast
        // to an index into kTexts.
        if (button >= 0) {
            auto& b = row.add<Button>(0, 0, 0, hh);
            b.id = scene;
            // A filled pill in the card blue with white words: it reads as a button a finger can press.
            auto& caption = b.add<Label>(kTexts.get(lang(), static_cast<size_t>(button)), Face::Bold, 12, theme::kWhite);
            // Must run before the button is measured, since its width is taken from the fitted
            // caption. In a heading 360 wide the caption may take 162; the button is then 190 wide
            // at x 170, and the title keeps 170 - 8 = 162.
            fitOneLine(caption, width * 0.45f, 9.5f);
            b.w = caption.w + 28;
            b.x = width - b.w;
            b.add<Box>(0, (hh - 28) / 2, b.w, 28, theme::kCardDark, 14);
            caption.at(14, (hh - caption.h) / 2);
            // The caption is drawn over the pill.
            b.adopt(b.release(&caption));
            keepAndOpen(b, scene);
            room = b.x - 8;
        }
        auto& label = row.add<Label>(text, Face::Display, 24, theme::kText);
        fitOneLine(label, room, 16);
        label.at(0, (hh - label.h) / 2 + 1);
        return row;
    }

    // The full lists keep the tab, so that coming back shows it as it was.
    void keepAndOpen(Button& b, const std::string& scene) {
        // The registry is asked by name, so a list that isn't registered gives a disabled button
        // and not a tap that leads nowhere.
        const bool exists = sceneRegistry().count(scene) > 0;
        b.enabled = exists;
        // The handler copies the string: callers pass literals, so the parameter refers to a
        // temporary that ends with this call.
        b.onTap = [this, scene] { stage().open(scene, {}, Leave::Keep); };
    }
    void openOverlayOn(Button& b, const std::string& scene) {
        b.enabled = sceneRegistry().count(scene) > 0;
        // No arguments are passed, so this suits scenes that need none; the album and single
        // sheets, which need an id, are opened from their own rows.
        b.onTap = [this, scene] { stage().openOverlay(scene, {}, kSheetIn); };
    }
};

}  // namespace

VERSARIO_SCENE("settings", CareerTabScreen);

}  // namespace versario
