// The stage: named scenes from a registry, opened keeping or discarding the one they replace,
// with transitions on the stage clock; modal overlays; the shared reward values; touch routing;
// and the queries the headless driver is built on (visible lines, controls by id or text).
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads.h"
#include "platform/display.h"
#include "platform/services.h"
#include "platform/switchedaudio.h"
#include "platform/textinput.h"
#include "data/codes.h"
#include "data/lang.h"
#include "ui/clock.h"
#include "ui/node.h"

namespace versario {

class Canvas;
class Db;
class Rng;
class SaveCarrier;
class Stage;

// A few parameters screens pass one another: an id, a name, a mode. A song or an album travels
// as its own id type, so one can never be taken for the other.
struct SceneArgs {
    int64_t id = 0;
    std::string text;
    int mode = 0;
    SongId song{};
    AlbumId album{};
};

enum class Leave { Keep, Discard };

// The sound channel of interface clicks, so a click never cuts off music on the others.
constexpr int kInterfaceChannel = 7;
enum class Effect { None, SlideFromRight, Fade, SlideUp, SlideDown };
struct Transition {
    Effect effect = Effect::None;
    double ms = 0;
};

// A screen. Its name is the one it was registered under; before build() the stage gives it the
// language and the save slot of the game row, so a screen never reads them itself.
class Scene : public Node {
public:
    Scene(Stage& stage, SceneArgs args = {});
    const std::string& name() const { return name_; }
    const SceneArgs& args() const { return args_; }
    Stage& stage() const { return stage_; }
    Db& db() const;
    // The player's language and the current save slot (0 before one is chosen), as they were
    // when the screen was made.
    Lang lang() const { return lang_; }
    int slot() const { return slot_; }

    // Reads what it shows and makes its nodes; called once, when the scene is created.
    virtual void build() = 0;
    // Called each time it becomes the screen on top, after its transition.
    virtual void shown() {}
    // An overlay that does not fill the screen leaves the texts beneath visible.
    bool opaque = true;

private:
    friend class Stage;
    Stage& stage_;
    std::string name_;
    SceneArgs args_;
    Lang lang_ = Lang::en;
    int slot_ = 0;
};

using SceneFactory = std::function<std::unique_ptr<Scene>(Stage&, const SceneArgs&)>;
// Adds a scene to the registry. A name registered twice is refused (false) and the first stays.
bool registerScene(const std::string& name, SceneFactory factory);
const std::map<std::string, SceneFactory>& sceneRegistry();

// Registers a scene class under its name: VERSARIO_SCENE("menu", MenuScene)
#define VERSARIO_SCENE_CAT2(a, b) a##b
#define VERSARIO_SCENE_CAT(a, b) VERSARIO_SCENE_CAT2(a, b)
// A name used twice ends the program as it starts: two screens can never share a name.
#define VERSARIO_SCENE(NAME, TYPE)                                                                    \
    static const bool VERSARIO_SCENE_CAT(kRegistered_, __LINE__) = ::versario::registerSceneOrDie(   \
        NAME, [](::versario::Stage& s, const ::versario::SceneArgs& a) -> std::unique_ptr<::versario::Scene> { \
            return std::make_unique<TYPE>(s, a);                                                     \
        })
bool registerSceneOrDie(const std::string& name, SceneFactory factory);

// What the stage hands to screens from the platform.
struct Services {
    Db* db = nullptr;
    Audio* audio = nullptr;
    Alerts* alerts = nullptr;
    AdService* ads = nullptr;
    PhotoPicker* picker = nullptr;
    SaveCarrier* carrier = nullptr;        // exporting and importing the saves
    Rng* rng = nullptr;                    // every draw of the game (seeded)
    std::string documents;                 // the documents folder (data.db and covers)
    std::function<void()> requestExit;     // asks the system to end the app
    std::function<void()> closeDatabase;   // the app-exit event closes every connection
    bool alertsDrawnByStage = false;       // headless: the open alert is drawn as a panel
    // The window on a desktop: long work (the week advance) runs on a worker thread while the
    // screen animates. Headless and in the browser it runs on the event thread.
    bool backgroundThreads = false;
    // Where there are no threads, how much of a frame long work cut into slices may take (the
    // page: Stage::kSliceBudgetMs). 0, headless: every slice at once, so that what a script sees
    // after a wait is decided by the game's clock alone, however fast the machine.
    double sliceBudgetMs = 0;
};

class Stage : public TextInputTarget {
public:
    Stage(ContentArea area, Services services);
    ~Stage() override;

    ContentArea area() const { return area_; }
    float width() const { return static_cast<float>(area_.width); }
    float height() const { return static_cast<float>(area_.height); }
    Clock& clock() { return clock_; }
    Services& services() { return services_; }
    Db& db() const { return *services_.db; }
    // The device's sound behind the player's sound switch.
    Audio& audio() { return audio_; }
    // The sound switch (on by default). Every scene built applies the one kept in the save file;
    // turning it off silences every sound at once.
    bool soundOn() const { return audio_.on(); }
    void setSoundOn(bool on) { audio_.setOn(on); }
    Alerts& alerts() { return *services_.alerts; }
    AdService& ads() { return *services_.ads; }
    Rng& rng() { return *services_.rng; }

    // Shared values for advertising rewards.
    int rewardType = 0;
    int64_t rewardAmount = 0;

    // Opens a screen. The one being left is kept (coming back shows it as it was) or discarded.
    void open(const std::string& name, SceneArgs args = {}, Leave leave = Leave::Discard, Transition t = {});
    void openOverlay(const std::string& name, SceneArgs args = {}, Transition t = {});
    void closeOverlay(Transition t = {});
    // Forgets a kept screen so that it is built anew next time.
    void discard(const std::string& name);
    // Forgets every kept screen (the saves they show were replaced).
    void discardAll();

    Scene* current() const { return current_.get(); }
    Scene* topOverlay() const;
    // "home", or "settings > album" with the open overlays.
    std::string sceneLine() const;
    // Unknown scene names throw in tests (strict) and are logged in the game.
    bool strict = false;
    bool transitioning() const { return transition_.active; }
    // Brings the screen that is coming in to rest at once and ends its transition. A touch during
    // a slide is meant for that screen, where the player sees it going: the press lands the slide
    // first, then finds its control.
    void finishTransition();

    // The system back key: the handler is installed once (by the welcome screen).
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    bool hasBackHandler() const { return static_cast<bool>(backHandler_); }
    void backKey();
    // The application-exit event: every connection closes.
    void appExit();

    // Long work that must not hold up the frames (the week advance). With background threads
    // (Services::backgroundThreads) work runs on a worker thread (onWorker true: it must use a
    // connection of its own and touch nothing the event thread uses), and done runs on the event
    // thread at the first tick after it ended; otherwise both run at once, in order. One piece of
    // work at a time: a second call while one runs waits for it.
    void runInBackground(std::function<void(bool onWorker)> work, std::function<void()> done);
    // The same long work cut into slices, for where there are no threads: step() runs the next
    // slice and returns true once the work is done. Slices run at once and then at the start of
    // each frame, for Services::sliceBudgetMs of every frame at most (a slice begun is always
    // finished; all of them at once when it is 0), and done runs after the last one. One piece of
    // work at a time, as above.
    void runInSlices(std::function<bool()> step, std::function<void()> done);
    // The page's share of a frame for slices.
    static constexpr double kSliceBudgetMs = 8;
    // Whether background work is running, or has ended and its done is still to run, or slices
    // of it ran in this frame (the frame has had its share: what follows the work, such as the
    // screen it leads to, waits for the next frame).
    bool backgroundBusy() const { return worker_.joinable() || static_cast<bool>(slices_) || slicedThisFrame_; }

    // One frame of time: the clock moves and nodes tick.
    void tick(double ms);
    void render(Canvas& canvas, Letterbox box);
    // Decodes the pictures the next render() draws that the canvas does not hold yet, for about
    // budgetMs (one at least; a decode begun is finished), and says whether every one is in. A
    // slow device draws a new screen once this is true, its pictures decoded over a few frames
    // rather than all in the frame that first draws it. A picture still on its way is left to
    // render(), which waits for it under the loading bar.
    bool preparePictures(Canvas& canvas, double budgetMs);

    // Touches and keys, in content units.
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void textInput(std::string_view text) override;
    // An input method's composition in progress (empty when it ends).
    void textEditing(std::string_view composing) override;
    // The focused text field's box in content units, for placing an input method's window.
    std::optional<Rect> focusedFieldBox();
    // The focused text field's text ("" when none has the focus).
    std::string focusedFieldText() override;
    // The seen part of every text field that takes touches now, in content units (a browser page
    // opens the phone's keyboard for a touch on one of them).
    std::vector<Rect> fieldBoxes();
    void backspace() override;
    void submitText() override;
    // The same boxes for the system's keyboard.
    std::vector<FieldBox> textFieldBoxes() override;
    std::optional<FieldBox> focusedTextFieldBox() override;

    // --- queries for the headless driver and tests ---
    struct VisibleLine {
        std::string text;
        float x = 0, y = 0, h = 0;
        Node* control = nullptr;  // the control the text belongs to, if any
    };
    std::vector<VisibleLine> visibleLines();
    // The topmost control matching "#id" or a visible line of text. Sets why when none.
    Node* findControl(const std::string& target, std::string& why);
    // Presses and releases a control as a player would.
    void tap(Node& control);
    // A text field by "#id" or "#N" (the N-th field in reading order).
    TextField* findField(const std::string& target);
    // Every node of the layers that take touches now (for tests).
    Node* activeLayer();

    // Nodes removed during an event are destroyed after it (a button may discard its own scene).
    void flush() override;

private:
    std::unique_ptr<Scene> make(const std::string& name, const SceneArgs& args);
    // Joins a worker that has ended and runs its done (all of it when wait: the app is closing).
    void finishBackground(bool wait);
    void syncLayers();
    void layoutPass();
    std::vector<Node*> drawOrder();

    ContentArea area_;
    Services services_;
    SwitchedAudio audio_;
    std::thread worker_;
    std::atomic<bool> workerEnded_{false};
    std::function<void()> workerDone_;
    std::function<bool()> slices_;  // the work in slices still to run
    std::function<void()> slicesDone_;
    bool slicedThisFrame_ = false;
    // The language and slot the last scene was built with: a scene built while the file cannot be
    // read (another program holds it) keeps them.
    Lang lastLang_ = Lang::en;
    int lastSlot_ = 0;
    Clock clock_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> outgoing_;
    Leave outgoingLeave_ = Leave::Discard;
    std::map<std::string, std::unique_ptr<Scene>> kept_;
    std::vector<std::unique_ptr<Scene>> overlays_;
    std::vector<std::unique_ptr<Scene>> closing_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::unique_ptr<Node> alertLayer_;
    AlertSpec alertShown_;  // what alertLayer_ shows: an alert opened as another closes replaces it
    std::unique_ptr<Node> pickerLayer_;  // the photo chooser while the picker is open
    std::unique_ptr<Node> adLayer_;
    std::function<void()> backHandler_;
    struct {
        bool active = false;
        uint64_t timer = 0;
    } transition_;
    // touch state
    Node* pressed_ = nullptr;
    std::weak_ptr<int> pressedAlive_;
    ScrollView* dragView_ = nullptr;
    std::weak_ptr<int> dragAlive_;
    bool dragging_ = false;
    Vec2 downAt_{}, lastAt_{};
    double lastMoveAt_ = 0;
    TextField* focused_ = nullptr;
    std::weak_ptr<int> focusedAlive_;
};

}  // namespace versario
