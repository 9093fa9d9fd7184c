// Scenes, overlays, transitions, touch routing and the headless queries.
#include "ui/stage.h"

#include "data/readers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "data/db.h"
#include "ui/canvas.h"
#include "ui/houseads.h"
#include "ui/photochooser.h"

namespace versario {

namespace {
// Runs the screens: makes scenes by name, stacks overlays over the current one, slides them in and
// out, sends touches and typing to the topmost layer and answers queries about what can be seen.
// The walks over the node tree multiply transforms and opacity on the way down and store each
// visited node's world transform, which hit tests use. A layer that is finished with goes to
// graveyard_ and is destroyed at a later flush(), so a callback can close the screen it belongs
// to. tick() runs background work, then timers, then the nodes; render() draws the layers from the
// screen up.
std::map<std::string, SceneFactory>& registry() {
    static std::map<std::string, SceneFactory> scenes;
    return scenes;
}

constexpr float kDragThreshold = 8;  // content units a finger moves before a touch becomes a drag

// Takes off one pair of quotes that encloses the whole target; a quote at one end alone stays.
std::string stripQuotes(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Walks a layer in draw order with world transforms, opacity and clipping, the way it is drawn.
struct Visit {
    Node* node;
    float alpha;
    Rect clip;
    bool clippedByScroll;  // clipped only by scroll views (a player could scroll to it)
};

// Calls fn on a node before its children, in draw order, so a caller that overwrites its result at
// each match ends with the one drawn last. An invisible node is skipped with its whole subtree.
// The world transform is stored before fn runs, which lets fn use worldBounds().
void walk(Node& n, const Affine& parent, float alpha, const Rect& clip, bool inScroll,
          const std::function<void(const Visit&)>& fn) {
    if (!n.visible) return;
    const Affine world = parent * n.local();
    n.setWorld(world);
    const float a = alpha * n.opacity;
    fn(Visit{&n, a, clip, inScroll});
    // A node is reported with the clip of its ancestors; its own box narrows the clip for its
    // children only.
    Rect inner = clip;
    bool scroll = inScroll;
    if (n.clipsChildren()) {
        inner = clip.intersect(n.worldBounds());
        if (dynamic_cast<ScrollView*>(&n)) scroll = true;
    }
    for (const auto& ch : n.children()) walk(*ch, world, a, inner, scroll, fn);
}

void renderNode(Canvas& c, Node& n, const Affine& parent, float alpha) {
    if (!n.visible) return;
    const Affine world = parent * n.local();
    n.setWorld(world);
    float a = alpha * n.opacity;
    // The dimming goes into a, which the children inherit: a disabled button at alpha 0.5 is
    // drawn, label and all, at 0.5 * 0.4 = 0.2. walk() leaves this factor out, so being disabled
    // does not make a button count as unseen there.
    if (auto* b = dynamic_cast<Button*>(&n)) {
        if (!b->enabled) a *= 0.4f;
        else if (b->pressed) a *= 0.7f;
    }
    if (a <= 0.003f) return;
    n.draw(c, world, a);
    const bool clip = n.clipsChildren();
    if (clip) {
        Rect r = n.worldBounds();
        c.pushClip(r);
    }
    for (const auto& ch : n.children()) renderNode(c, *ch, world, a);
    if (clip) c.popClip();
}

void tickNode(Node& n, double ms) {
    if (!n.visible) return;
    n.tick(ms);
    for (const auto& ch : n.children()) tickNode(*ch, ms);
}

// Starts at n itself, so a control is its own answer. scrollOf() below starts at the parent, so a
// scroll view is not taken to lie inside itself.
Node* controlOf(Node* n) {
    for (Node* p = n; p; p = p->parent())
        if (p->isControl()) return p;
    return nullptr;
}

ScrollView* scrollOf(Node* n) {
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (auto* s = dynamic_cast<ScrollView*>(p)) return s;
    return nullptr;
}

// Sorts items into reading order: top to bottom, then left to right. Items whose middles lie
// within a few units of the first middle of a row share that row (labels of different sizes on one
// line), and a row is read from left to right.
template <class T, class BoxOf>
void readingOrder(std::vector<T>& items, BoxOf boxOf) {
    auto middle = [&](const T& t) {
        const Rect r = boxOf(t);
        return r.y + r.h / 2;
    };
    // Rows are formed after a plain sort by middle, because a comparison with a tolerance in it
    // would not be transitive, and std::stable_sort needs a consistent order.
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return middle(a) < middle(b); });
    constexpr float kRowTolerance = 3;
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start + 1;
        // The tolerance is measured from the row's first item, not from the item before: middles
        // 10, 12 and 14 give a row of 10 and 12 and a new row at 14, since 14 - 10 is more than 3.
        const float first = middle(items[start]);
        while (end < items.size() && middle(items[end]) - first <= kRowTolerance) ++end;
        std::stable_sort(items.begin() + static_cast<ptrdiff_t>(start), items.begin() + static_cast<ptrdiff_t>(end),
                         [&](const T& a, const T& b) { return boxOf(a).x < boxOf(b).x; });
        start = end;
    }
}

// Looks for a disabled control above n. The node itself is left out, so callers test its own
// isEnabled() as well.
bool ancestorsInteractive(Node* n) {
    for (Node* p = n; p; p = p->parent())
        if (p->isControl() && !p->isEnabled() && p != n) return false;
    return true;
}

// Places a screen or overlay where its entering effect starts and returns the tween that brings
// it to rest.
TweenSpec enteringTween(Node& n, Transition t, float width, float height) {
    TweenSpec spec;
    spec.ms = t.ms;
    spec.ease = Ease::Out;
    // With height 480, SlideUp starts at y = 480, just below the screen, and SlideDown at -480,
    // just above it. What is not one of the three slides becomes a fade from 0 to 1; callers deal
    // with Effect::None before they come here.
    switch (t.effect) {
        case Effect::SlideFromRight:
            n.x = width;
            spec.prop = TweenProp::X;
            break;
        case Effect::SlideUp:
            n.y = height;
            spec.prop = TweenProp::Y;
            break;
        case Effect::SlideDown:
            n.y = -height;
            spec.prop = TweenProp::Y;
            break;
        default:
            n.opacity = 0;
            spec.prop = TweenProp::Opacity;
            spec.to[0] = 1;
            break;
    }
    return spec;
}
}  // namespace

// The map behind registry() is made on first use, so this may be called while static objects of
// other source files are still being initialised. A name already taken keeps its first factory.
bool registerScene(const std::string& name, SceneFactory factory) {
    if (registry().count(name)) {
        std::fprintf(stderr, "stage: a scene named \"%s\" is registered twice\n", name.c_str());
        return false;
    }
    registry().emplace(name, std::move(factory));
    return true;
}

bool registerSceneOrDie(const std::string& name, SceneFactory factory) {
    if (!registerScene(name, std::move(factory))) std::abort();
    return true;
}

const std::map<std::string, SceneFactory>& sceneRegistry() { return registry(); }

Scene::Scene(Stage& stage, SceneArgs args)
    : Node(0, 0, stage.width(), stage.height()), stage_(stage), args_(std::move(args)) {}

Db& Scene::db() const { return stage_.db(); }

// ---------------------------------------------------------------------------------------------

Stage::Stage(ContentArea area, Services services)
    : area_(area), services_(std::move(services)), audio_(services_.audio) {}

Stage::~Stage() {
    // The thread has to be joined before the members go, since destroying a joinable std::thread
    // ends the program. The worker's done callback is not called on this path.
    if (worker_.joinable()) worker_.join();
    // Slices still to run are dropped (a week in slices rolls back); appExit() runs them all.
    slices_ = nullptr;
    slicesDone_ = nullptr;
    // Scenes first: their destructors may still look at services.
    overlays_.clear();
    closing_.clear();
    current_.reset();
    outgoing_.reset();
    kept_.clear();
    graveyard_.clear();
}

// Returns nullptr for an unknown name, or throws when strict is set; open() and openOverlay() test
// the result before they go on.
std::unique_ptr<Scene> Stage::make(const std::string& name, const SceneArgs& args) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        std::fprintf(stderr, "stage: there is no scene named \"%s\"\n", name.c_str());
        if (strict) throw std::runtime_error("there is no scene named \"" + name + "\"");
        return nullptr;
    }
    std::unique_ptr<Scene> s = it->second(*this, args);
    s->name_ = name;
    // The welcome screen makes the tables, so before it there may be no game row to read. A file
    // that cannot be read just now (another program holds it) is never a reason to stop the game.
    if (services_.db) {
        // No table means a new game: English and slot 0. A positive count leads to reading the
        // row. The fallback of -1 matches neither branch, so the last known language and slot are
        // used.
        const int64_t tables =
            services_.db->scalarInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'game'", -1);
        if (tables == 0) {
            lastLang_ = Lang::en;
            lastSlot_ = 0;
        } else if (tables > 0) {
            // The row read is trusted only if the error count has not moved meanwhile; otherwise
            // the values from the last good read stay.
            const int errorsBefore = services_.db->errorCount();
            const GameRow game = readGame(*services_.db);
            if (services_.db->errorCount() == errorsBefore) {
                lastLang_ = langFromCode(game.language);
                lastSlot_ = game.who;
                audio_.setOn(game.sound);
            }
        }
        s->lang_ = lastLang_;
        s->slot_ = lastSlot_;
    }
    // Comes last, so that build() finds the name, language and slot already set.
    s->build();
    return s;
}

// Brings a running transition to its end at once, whether its time is up or a touch or another
// open() cuts it short. With none active it does nothing, so a second call does not repeat
// shown().
void Stage::finishTransition() {
    if (!transition_.active) return;
    clock_.cancel(transition_.timer);
    transition_.active = false;
    if (current_) {
        current_->x = 0;
        current_->y = 0;
        current_->opacity = 1;
        // When the slide is cut short its tween is still running and would move the screen away
        // from its resting place again.
        clock_.stopTweens(*current_);
    }
    if (outgoing_) {
        if (outgoingLeave_ == Leave::Keep) {
            std::string n = outgoing_->name();
            kept_[n] = std::move(outgoing_);
        } else {
            graveyard_.push_back(std::move(outgoing_));
        }
    }
    if (current_) current_->shown();
}

void Stage::open(const std::string& name, SceneArgs args, Leave leave, Transition t) {
    // Frees outgoing_ for the screen that is left now. The scene of a slide cut short is still
    // kept or retired as its own Leave asked.
    finishTransition();
    // Overlays belong to the screen they were opened over; set them aside first, so that the new
    // screen may open overlays of its own while it is built.
    std::vector<std::unique_ptr<Scene>> previous = std::move(overlays_);
    overlays_.clear();
    std::unique_ptr<Scene> next;
    // A kept scene comes back as it was left, without another build(); args count only when the
    // scene is made anew.
    if (auto it = kept_.find(name); it != kept_.end()) {
        next = std::move(it->second);
        kept_.erase(it);
    } else {
        next = make(name, args);
    }
    // Nothing has been changed yet but the overlays, so putting them back restores the old state.
    if (!next) {
        overlays_ = std::move(previous);
        return;
    }
    // Only the old overlays are retired here. Those the new scene opened while it was built are in
    // overlays_ by now and stay.
    for (auto& o : previous) graveyard_.push_back(std::move(o));
    for (auto& o : closing_) graveyard_.push_back(std::move(o));
    closing_.clear();
    // These pointers may lead into layers that are leaving, so they are dropped before the change.
    pressed_ = nullptr;
    dragView_ = nullptr;
    focused_ = nullptr;

    outgoing_ = std::move(current_);
    outgoingLeave_ = leave;
    current_ = std::move(next);
    current_->x = 0;
    current_->y = 0;
    current_->opacity = 1;
    if (!outgoing_ || t.effect == Effect::None || t.ms <= 0) {
        // finishTransition() returns early unless active is set. Setting it lets an immediate
        // change go through the same clean-up and the same shown() call as a slide.
        transition_.active = true;
        finishTransition();
        return;
    }
    transition_.active = true;
    TweenSpec spec = enteringTween(*current_, t, width(), height());
    clock_.tween(*current_, spec);
    transition_.timer = clock_.after(t.ms, [this] { finishTransition(); });
}

// Unlike in open(), the screen beneath stays and goes on ticking, and shown() is called at once
// instead of after the slide.
void Stage::openOverlay(const std::string& name, SceneArgs args, Transition t) {
    std::unique_ptr<Scene> o = make(name, args);
    if (!o) return;
    pressed_ = nullptr;
    dragView_ = nullptr;
    // The keyboard goes down: a field beneath an overlay takes no typing.
    if (focused_ && !focusedAlive_.expired()) focused_->focused = false;
    focused_ = nullptr;
    Scene& ref = *o;
    overlays_.push_back(std::move(o));
    if (t.effect != Effect::None && t.ms > 0) {
        TweenSpec spec = enteringTween(ref, t, width(), height());
        clock_.tween(ref, spec);
    }
    ref.shown();
}

void Stage::closeOverlay(Transition t) {
    if (overlays_.empty()) return;
    std::unique_ptr<Scene> o = std::move(overlays_.back());
    overlays_.pop_back();
    pressed_ = nullptr;
    dragView_ = nullptr;
    focused_ = nullptr;
    if (t.effect == Effect::None || t.ms <= 0) {
        graveyard_.push_back(std::move(o));
    } else {
        Scene& ref = *o;
        TweenSpec spec;
        spec.ms = t.ms;
        spec.ease = Ease::In;
        switch (t.effect) {
            case Effect::SlideDown:
                spec.prop = TweenProp::Y;
                spec.to[0] = height();
                break;
            case Effect::SlideUp:
                spec.prop = TweenProp::Y;
                spec.to[0] = -height();
                break;
            case Effect::SlideFromRight:
                spec.prop = TweenProp::X;
                spec.to[0] = width();
                break;
            default:
                spec.prop = TweenProp::Opacity;
                spec.to[0] = 0;
                break;
        }
        Scene* raw = &ref;
        // The overlay is looked up by address, not assumed to be there, because open() may have
        // moved everything in closing_ to the graveyard before the slide ended.
        spec.onDone = [this, raw] {
            for (auto it = closing_.begin(); it != closing_.end(); ++it)
                if (it->get() == raw) {
                    graveyard_.push_back(std::move(*it));
                    closing_.erase(it);
                    break;
                }
        };
        // The overlay has already left overlays_, so it gets no more touches or ticks, while
        // render() goes on drawing it from closing_ until the tween is done.
        closing_.push_back(std::move(o));
        clock_.tween(ref, spec);
    }
    // The layer now on top is told that it shows again. During a screen change current_ is passed
    // over, because finishTransition() will call its shown().
    if (!overlays_.empty()) overlays_.back()->shown();
    else if (current_ && !transition_.active) current_->shown();
}

void Stage::discard(const std::string& name) {
    auto it = kept_.find(name);
    if (it != kept_.end()) {
        graveyard_.push_back(std::move(it->second));
        kept_.erase(it);
    }
}

void Stage::discardAll() {
    for (auto& [name, scene] : kept_) graveyard_.push_back(std::move(scene));
    kept_.clear();
}

Scene* Stage::topOverlay() const { return overlays_.empty() ? nullptr : overlays_.back().get(); }

// Overlays "edit" and "names" over a screen "album" give "album > edit > names", lowest first.
std::string Stage::sceneLine() const {
    std::string s = current_ ? current_->name() : "";
    for (const auto& o : overlays_) s += " > " + o->name();
    return s;
}

void Stage::backKey() {
    // An open alert swallows the back key, so the handler does not act on the screen beneath it.
    if (services_.alerts && services_.alerts->isOpen()) return;
    if (backHandler_) backHandler_();
}

void Stage::appExit() {
    finishBackground(true);  // the worker's write ends (or rolls back) before the file closes
    if (services_.closeDatabase) services_.closeDatabase();
}

// Earlier work is completed first, its done callback included, so the new task does not run beside
// it. work is told whether it runs on the worker thread. done runs outside that thread: from
// finishBackground() after the join, or right here when no thread is used.
void Stage::runInBackground(std::function<void(bool onWorker)> work, std::function<void()> done) {
    finishBackground(true);
#ifndef __EMSCRIPTEN__
    if (services_.backgroundThreads) {
        // Cleared before the thread starts, since the thread sets it at its end; in the other
        // order a quick task's signal could be wiped out.
        workerEnded_ = false;
        workerDone_ = std::move(done);
        worker_ = std::thread([this, work = std::move(work)] {
            work(true);
            workerEnded_ = true;
        });
        return;
    }
#endif
    work(false);
    if (done) done();
}

// step is called again and again until it returns true. The first share runs before this function
// returns; with a budget of 0 or less that is the whole work, and done as well.
void Stage::runInSlices(std::function<bool()> step, std::function<void()> done) {
    finishBackground(true);
    slices_ = std::move(step);
    slicesDone_ = std::move(done);
    finishBackground(false);
}

// With wait set, everything under way is completed now. Without it, the slices get one frame's
// budget and the worker is collected only if it has ended.
void Stage::finishBackground(bool wait) {
    if (slices_) {
        // A frame's share of the slices, or all of them when the app is closing (or headless).
        const double budget = services_.sliceBudgetMs;
        const bool all = wait || budget <= 0;
        slicedThisFrame_ = !all;
        const auto start = std::chrono::steady_clock::now();
        const auto spent = [&start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        bool finished = false;
        // The clock is read after a slice, so each call runs at least one and may overrun by part
        // of a slice. With a budget of 8 ms and slices of 3 ms, the loop goes on at 3 and 6 and
        // stops at 9.
        do {
            finished = slices_();
        } while (!finished && (all || spent() < budget));
        if (finished) {
            // Both members are emptied before done is called, because done may itself start new
            // slices; clearing them afterwards would wipe those out.
            slices_ = nullptr;
            std::function<void()> done = std::move(slicesDone_);
            slicesDone_ = nullptr;
            if (done) done();
        }
    }
    // A worker that is still busy is left for a later tick unless the caller waits. Past this
    // line, join() blocks only for a caller that asked to wait.
    if (!worker_.joinable() || (!wait && !workerEnded_)) return;
    worker_.join();
    std::function<void()> done = std::move(workerDone_);
    workerDone_ = nullptr;
    if (done) done();
}

void Stage::flush() { graveyard_.clear(); }

// ---------------------------------------------------------------------------------------------

void Stage::syncLayers() {
    // The open alert, when the stage draws it (headless), and the advertisement on top of all.
    const bool alertOpen = services_.alertsDrawnByStage && services_.alerts && services_.alerts->isOpen();
    if (alertOpen && alertLayer_) {
        // One alert may have followed another while the layer was up. Moving the old layer out
        // leaves alertLayer_ empty, so the next test builds a layer for the new alert.
        const AlertSpec& now = *services_.alerts->current();
        if (now.title != alertShown_.title || now.message != alertShown_.message || now.buttons != alertShown_.buttons)
            graveyard_.push_back(std::move(alertLayer_));
    }
    if (alertOpen && !alertLayer_) {
        alertShown_ = *services_.alerts->current();
        alertLayer_ = buildAlertLayer(*this, alertShown_);
    } else if (!alertOpen && alertLayer_) {
        graveyard_.push_back(std::move(alertLayer_));
    }
    // The photo chooser while the picker is open, under the alerts it may raise.
    const bool picking = services_.picker && services_.picker->isOpen();
    if (picking && !pickerLayer_) {
        pickerLayer_ = buildPickerLayer(*this);
    } else if (!picking && pickerLayer_) {
        graveyard_.push_back(std::move(pickerLayer_));
    }
    const bool adShown = services_.ads && services_.ads->showing().has_value();
    if (adShown && !adLayer_) {
        adLayer_ = buildAdLayer(*this);
    } else if (!adShown && adLayer_) {
        graveyard_.push_back(std::move(adLayer_));
    }
}

// Picks the highest layer, in the reverse of the order render() draws them. Touches and searches
// go to this layer alone, so a control beneath an open overlay cannot be hit. Overlays in closing_
// are left out.
Node* Stage::activeLayer() {
    syncLayers();
    if (adLayer_) return adLayer_.get();
    if (alertLayer_) return alertLayer_.get();
    if (pickerLayer_) return pickerLayer_.get();
    if (!overlays_.empty()) return overlays_.back().get();
    return current_.get();
}

void Stage::tick(double ms) {
    slicedThisFrame_ = false;
    finishBackground(false);  // before the timers: a screen waiting for the work sees it done
    clock_.advance(ms);
    syncLayers();
    if (adLayer_) updateAdLayer(*this, *adLayer_);
    if (current_) tickNode(*current_, ms);
    for (auto& o : overlays_) tickNode(*o, ms);
    if (pickerLayer_) tickNode(*pickerLayer_, ms);
    // Layers retired during this frame are destroyed here, when the node ticks and timers above
    // have returned and no longer use them.
    flush();
}

void Stage::render(Canvas& canvas, Letterbox box) {
    syncLayers();
    TextContext& ctx = textContext();
    // Set before the first node draws, because the context is reached through textContext() and is
    // not passed down the tree.
    ctx.canvas = &canvas;
    ctx.scale = box.scale;
    const Affine root;
    if (outgoing_) renderNode(canvas, *outgoing_, root, 1);
    if (current_) renderNode(canvas, *current_, root, 1);
    for (auto& o : overlays_) renderNode(canvas, *o, root, 1);
    for (auto& o : closing_) renderNode(canvas, *o, root, 1);
    if (pickerLayer_) renderNode(canvas, *pickerLayer_, root, 1);
    if (alertLayer_) renderNode(canvas, *alertLayer_, root, 1);
    if (adLayer_) renderNode(canvas, *adLayer_, root, 1);
}

// Asks the canvas for the pictures it does not have yet, in draw order. False means that the
// budget cut the walk short and another call is needed; pictures already there are passed over, so
// that call gets further.
bool Stage::preparePictures(Canvas& canvas, double budgetMs) {
    syncLayers();
    const auto start = std::chrono::steady_clock::now();
    bool decoded = false, all = true;
    const std::function<void(Node&)> visit = [&](Node& n) {
        if (!n.visible || !all) return;
        // The picture as draw() will take it: from a larger rendering where it is drawn larger.
        if (auto* image = dynamic_cast<Image*>(&n); image && !image->picture.empty() &&
                                                   !canvas.hasPicture(image->picture, image->greyscale, image->w)) {
            const double spent =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The budget counts only once a picture has been decoded, so even a budget of 0 makes
            // progress. With 4 ms allowed and a first picture that took 10, the walk ends at the
            // next missing one.
            if (decoded && spent >= budgetMs) {
                all = false;
                return;
            }
            // A picture still on its way stays out of the canvas: render() waits for it.
            if (canvas.picture(image->picture, image->greyscale, image->w).ok()) decoded = true;
        }
        for (const auto& child : n.children()) visit(*child);
    };
    // The layers in the order render() draws them.
    if (outgoing_) visit(*outgoing_);
    if (current_) visit(*current_);
    for (auto& o : overlays_) visit(*o);
    for (auto& o : closing_) visit(*o);
    for (Node* layer : {pickerLayer_.get(), alertLayer_.get(), adLayer_.get()})
        if (layer) visit(*layer);
    return all;
}

std::vector<Node*> Stage::drawOrder() {
    std::vector<Node*> layers;
    syncLayers();
    if (adLayer_) {
        layers.push_back(adLayer_.get());
        return layers;
    }
    // From the topmost opaque overlay up; the screen beneath when none is opaque.
    size_t first = 0;
    // first holds the overlay's index plus one, so that 0 can mean that none is opaque. An opaque
    // overlay at index 2 gives 3, which is put back to 2 below, and drawing starts with that
    // overlay.
    for (size_t i = overlays_.size(); i-- > 0;)
        if (overlays_[i]->opaque) {
            first = i + 1;
            break;
        }
    if (first == 0) {
        if (outgoing_) layers.push_back(outgoing_.get());
        if (current_) layers.push_back(current_.get());
    } else {
        first -= 1;
    }
    for (size_t i = first; i < overlays_.size(); ++i) layers.push_back(overlays_[i].get());
    // The photo chooser covers the whole screen.
    if (pickerLayer_) layers.assign(1, pickerLayer_.get());
    if (alertLayer_) layers.push_back(alertLayer_.get());
    return layers;
}

std::vector<Stage::VisibleLine> Stage::visibleLines() {
    std::vector<VisibleLine> out;
    const Rect screenRect{0, 0, width(), height()};
    for (Node* layer : drawOrder()) {
        walk(*layer, Affine{}, 1, screenRect, false, [&](const Visit& v) {
            if (v.alpha <= 0.02f) return;
            Node* ctl = controlOf(v.node);
            if (auto* label = dynamic_cast<Label*>(v.node)) {
                for (size_t i = 0; i < label->lineCount(); ++i) {
                    if (label->lineText(i).empty()) continue;
                    // Two transformed points span a narrow strip at the start of the line, and
                    // that strip is tested against the clip: a line counts as seen by its
                    // beginning, not its whole width. The minimum and fabs keep the box upright
                    // when the label is turned.
                    Vec2 o = label->lineOrigin(i);
                    Vec2 p = v.node->world().apply(o);
                    Vec2 q = v.node->world().apply({o.x + 1, o.y + label->lineHeight()});
                    Rect r{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x) + 1, std::fabs(q.y - p.y)};
                    if (r.intersect(v.clip).empty()) continue;
                    out.push_back({label->lineText(i), p.x, p.y, label->lineHeight(), ctl});
                }
            } else if (auto* field = dynamic_cast<TextField*>(v.node)) {
                if (field->text.empty()) return;
                Rect r = field->worldBounds();
                if (r.intersect(v.clip).empty()) return;
                out.push_back({field->text, r.x, r.y, r.h, field});
            }
        });
    }
    readingOrder(out, [](const VisibleLine& l) { return Rect{l.x, l.y, 1, l.h}; });
    return out;
}

// A target that begins with # is matched against ids, any other against the lines of text inside a
// control. Later matches overwrite earlier ones, so the control drawn last wins. A disabled match
// is not returned; it only changes the reason given in why.
Node* Stage::findControl(const std::string& rawTarget, std::string& why) {
    const std::string target = stripQuotes(rawTarget);
    Node* layer = activeLayer();
    if (!layer) {
        why = "there is no screen";
        return nullptr;
    }
    const bool byId = target.size() > 1 && target[0] == '#';
    const std::string id = byId ? target.substr(1) : "";
    Node* found = nullptr;
    Node* disabled = nullptr;
    const Rect screenRect{0, 0, width(), height()};
    walk(*layer, Affine{}, 1, screenRect, false, [&](const Visit& v) {
        Node* n = v.node;
        if (!n->isControl()) return;
        if (v.alpha <= 0.02f) return;
        // Hidden behind a plain clip (not a scroll view, which a player can scroll) means unseen.
        Rect b = n->worldBounds();
        if (!v.clippedByScroll && b.intersect(v.clip).empty()) return;
        bool match = false;
        if (byId) {
            match = n->id == id;
        } else {
            std::vector<std::string> ls;
            std::function<void(Node&)> gather = [&](Node& m) {
                if (!m.visible || m.opacity <= 0.02f) return;
                m.lines(ls);
                for (const auto& ch : m.children()) gather(*ch);
            };
            gather(*n);
            match = std::find(ls.begin(), ls.end(), target) != ls.end();
        }
        if (!match) return;
        if (n->isEnabled() && ancestorsInteractive(n)) found = n;
        else disabled = n;
    });
    if (found) return found;
    why = disabled ? "\"" + target + "\" is disabled" : "nothing to tap matches \"" + target + "\"";
    return nullptr;
}

void Stage::tap(Node& control) {
    // A control inside a scroll view is scrolled into view first, as a player would.
    if (ScrollView* sv = scrollOf(&control)) sv->reveal(control);
    if (auto* field = dynamic_cast<TextField*>(&control)) {
        if (focused_ && focused_ != field) focused_->focused = false;
        field->focused = true;
        focused_ = field;
        // focused_ is a plain pointer. The token expires with the field, which is how later calls
        // learn that the field is gone.
        focusedAlive_ = field->token();
        return;
    }
    if (auto* b = dynamic_cast<Button*>(&control)) {
        // Every press of a button gives a soft click, on the channel kept for the interface.
        if (b->enabled && b->onTap) audio_.play("click", kInterfaceChannel, false);
        if (b->enabled && b->onTap) {
            auto fn = b->onTap;  // the button may be destroyed by its own action
            fn();
        }
    }
    // The action may have retired the screen that control belongs to, so control must not be used
    // after this.
    flush();
}

TextField* Stage::findField(const std::string& target) {
    Node* layer = activeLayer();
    if (!layer) return nullptr;
    std::vector<TextField*> fields;
    const Rect screenRect{0, 0, width(), height()};
    walk(*layer, Affine{}, 1, screenRect, false, [&](const Visit& v) {
        if (auto* f = dynamic_cast<TextField*>(v.node)) fields.push_back(f);
    });
    // An id goes before a position: "#2" is the field whose id is 2 if there is one, otherwise the
    // second field in reading order, counted from 1. A target without the # finds nothing.
    if (target.size() > 1 && target[0] == '#') {
        const std::string rest = target.substr(1);
        for (TextField* f : fields)
            if (f->id == rest) return f;
        bool digits = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            readingOrder(fields, [](TextField* f) { return f->worldBounds(); });
            size_t n = static_cast<size_t>(std::stoul(rest));
            if (n >= 1 && n <= fields.size()) return fields[n - 1];
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void Stage::pointerDown(Vec2 p) {
    // A touch during a slide is not lost: the screen coming in lands under the finger and takes it.
    finishTransition();
    Node* layer = activeLayer();
    if (!layer) return;
    Node* hit = nullptr;
    ScrollView* view = nullptr;
    const Rect screenRect{0, 0, width(), height()};
    walk(*layer, Affine{}, 1, screenRect, false, [&](const Visit& v) {
        Node* n = v.node;
        if (!v.clip.contains(p)) return;
        Rect b = n->worldBounds();
        // Hit-test in the node's own box (rotation and scale included).
        Vec2 localP = n->world().inverse().apply(p);
        const bool inside = localP.x >= 0 && localP.y >= 0 && localP.x < n->w && localP.y < n->h;
        (void)b;
        if (!inside) return;
        // The last control and the last scroll view drawn under the finger are both remembered,
        // because it is not yet known whether the touch will be a tap or a drag; pointerMove()
        // settles that.
        if (n->isControl() && v.alpha > 0.02f) hit = n;
        if (auto* sv = dynamic_cast<ScrollView*>(n)) view = sv;
    });
    downAt_ = lastAt_ = p;
    lastMoveAt_ = clock_.now();
    dragging_ = false;
    dragView_ = view;
    if (view) dragAlive_ = view->token();
    pressed_ = nullptr;
    // A disabled control still stops the touch: it stays the hit, so an enabled control drawn
    // beneath it is not pressed instead.
    if (hit && hit->isEnabled() && ancestorsInteractive(hit)) {
        if (auto* b = dynamic_cast<Button*>(hit)) {
            if (b->actOnPress) {
                // tap() ends with a flush that may destroy b, so nothing may touch b afterwards.
                // pressed_ is still null, which keeps the release from tapping a second time.
                tap(*b);
                return;
            }
            b->pressed = true;
        }
        pressed_ = hit;
        pressedAlive_ = hit->token();
    }
    if (focused_ && (!hit || hit != focused_) && !focusedAlive_.expired()) {
        focused_->focused = false;
        focused_ = nullptr;
    }
}

void Stage::pointerMove(Vec2 p) {
    if (dragView_ && !dragAlive_.expired()) {
        const bool vertical = dragView_->axis == ScrollView::Axis::Vertical;
        const float along = vertical ? p.y - downAt_.y : p.x - downAt_.x;
        // The threshold is measured from where the finger went down, but the scrolling from its
        // last place. Moves to 5 and then 9 start the drag at 9, being more than 8, and scroll by
        // 4, so the content does not jump.
        if (!dragging_ && std::fabs(along) > kDragThreshold) {
            dragging_ = true;
            dragView_->dragBegin();
            if (pressed_ && !pressedAlive_.expired())
                if (auto* b = dynamic_cast<Button*>(pressed_)) b->pressed = false;
            // Dropping the press keeps pointerUp() from tapping the control on which the drag
            // began.
            pressed_ = nullptr;
        }
        if (dragging_) {
            const float delta = vertical ? p.y - lastAt_.y : p.x - lastAt_.x;
            // The clock advances in tick(), so two moves within one frame would be 0 ms apart; the
            // time handed on is at least 1.
            dragView_->dragBy(delta, std::max(1.0, clock_.now() - lastMoveAt_));
        }
    }
    lastAt_ = p;
    lastMoveAt_ = clock_.now();
}

void Stage::pointerUp(Vec2 p) {
    if (dragging_ && dragView_ && !dragAlive_.expired()) dragView_->dragEnd();
    // The press is copied and the members cleared before the tap, so that the control's action
    // finds no touch under way.
    Node* pressed = pressedAlive_.expired() ? nullptr : pressed_;
    pressed_ = nullptr;
    dragging_ = false;
    dragView_ = nullptr;
    if (!pressed) return;
    if (auto* b = dynamic_cast<Button*>(pressed)) b->pressed = false;
    Vec2 localP = pressed->world().inverse().apply(p);
    // The finger may slip by up to 4 units, in the control's own coordinates, and still tap: a
    // button 100 wide accepts x from -4 to just under 104.
    if (localP.x >= -4 && localP.y >= -4 && localP.x < pressed->w + 4 && localP.y < pressed->h + 4) tap(*pressed);
    flush();
}

void Stage::textInput(std::string_view text) {
    // Typing is dropped when no field has the focus or the focused one has been destroyed.
    if (focused_ && !focusedAlive_.expired()) focused_->type(text);
}

void Stage::textEditing(std::string_view composing) {
    // The unfinished text is replaced as a whole, and the field's text is left alone here.
    if (focused_ && !focusedAlive_.expired()) focused_->composing = std::string(composing);
}

std::optional<Rect> Stage::focusedFieldBox() {
    // The token is tested before the field is read, because focused_ can outlast the field it
    // points to.
    if (!focused_ || focusedAlive_.expired() || !focused_->focused) return std::nullopt;
    return focused_->worldBounds();
}

std::string Stage::focusedFieldText() {
    if (!focused_ || focusedAlive_.expired() || !focused_->focused) return {};
    return focused_->text;
}

std::vector<Rect> Stage::fieldBoxes() {
    std::vector<Rect> boxes;
    Node* layer = activeLayer();
    if (!layer) return boxes;
    // During a slide the fields are where the screen comes to rest: a touch there lands the slide
    // and focuses the field it was aimed at.
    struct Rest {
        Node* n;
        float x, y, opacity;
    };
    std::optional<Rest> moving;
    // The screen is put at its resting place for the walk alone; position and opacity go back
    // afterwards, so the running slide carries on from where it was.
    if (transition_.active && layer == current_.get()) {
        moving = Rest{layer, layer->x, layer->y, layer->opacity};
        layer->x = 0;
        layer->y = 0;
        layer->opacity = 1;
    }
    const Rect screenRect{0, 0, width(), height()};
    walk(*layer, Affine{}, 1, screenRect, false, [&](const Visit& v) {
        auto* f = dynamic_cast<TextField*>(v.node);
        if (!f || v.alpha <= 0.02f || !f->isEnabled() || !ancestorsInteractive(f)) return;
        // The box covers just the part within the clip: a field 30 high with 10 cut off by its
        // scroll view gives a box 20 high, and one scrolled right out gives none.
        const Rect seen = f->worldBounds().intersect(v.clip);
        if (!seen.empty()) boxes.push_back(seen);
    });
    if (moving) {
        moving->n->x = moving->x;
        moving->n->y = moving->y;
        moving->n->opacity = moving->opacity;
        // The world boxes follow the screen where it is drawn again.
        walk(*layer, Affine{}, 1, screenRect, false, [](const Visit&) {});
    }
    return boxes;
}

std::vector<FieldBox> Stage::textFieldBoxes() {
    std::vector<FieldBox> out;
    for (const Rect& r : fieldBoxes()) out.push_back({r.x, r.y, r.w, r.h});
    return out;
}

std::optional<FieldBox> Stage::focusedTextFieldBox() {
    const std::optional<Rect> r = focusedFieldBox();
    if (!r) return std::nullopt;
    return FieldBox{r->x, r->y, r->w, r->h};
}

void Stage::backspace() {
    if (focused_ && !focusedAlive_.expired()) focused_->backspace();
}

void Stage::submitText() {
    // What was typed stays in the field, while an unfinished composition is thrown away. The
    // pointer below is cleared even when the field no longer exists.
    if (focused_ && !focusedAlive_.expired()) {
        focused_->focused = false;
        focused_->composing.clear();
    }
    focused_ = nullptr;
}

}  // namespace versario
