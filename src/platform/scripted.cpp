// Scripted device services.
#include "platform/scripted.h"

namespace versario {

// Queues alerts and answers them oldest first: show appends, and press looks for the label in the
// front alert only, leaving the queue as it was when nothing matches.
void ScriptedAlerts::show(AlertSpec spec, std::function<void(int)> onButton) {
    ++shownCount;
    queue_.push_back({std::move(spec), std::move(onButton)});
}

bool ScriptedAlerts::press(const std::string& button) {
    if (queue_.empty()) return false;
    const auto& buttons = queue_.front().spec.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != button) continue;
        Open open = std::move(queue_.front());
        // Removed before the callback is posted, so the callback already finds the next alert in
        // front.
        queue_.pop_front();
        const int index = static_cast<int>(i);
        if (open.onButton) {
            auto fn = std::move(open.onButton);
            post_([fn, index] { fn(index); });
        }
        return true;
    }
    return false;
}

}  // namespace versario
