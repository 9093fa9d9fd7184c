// The panels the stage itself lays over every screen: the open alert dialog (headless, where no
// native dialog exists to photograph) and the house advertisement of the local ad service.
#pragma once

#include <memory>

#include "platform/services.h"
#include "ui/node.h"

namespace versario {

class Stage;

std::unique_ptr<Node> buildAlertLayer(Stage& stage, const AlertSpec& spec);
std::unique_ptr<Node> buildAdLayer(Stage& stage);
// Counts the rewarded video down and lets it finish (called every frame while it shows).
void updateAdLayer(Stage& stage, Node& layer);

}  // namespace versario
