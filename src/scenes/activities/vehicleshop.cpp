// The vehicles shop: bikes, cars, jet skis, yachts and jets to buy, and to sell back at 70 per cent.
#include "rules/possessions.h"
#include "ui/shoplist.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

const TextTable kTexts("vehicles", {
    {"VEHICLES", "POJAZDY", "FAHRZEUGE", "VEHÍCULOS", "VÉHICULES"},
});

class VehicleShop : public Scene {
public:
    VehicleShop(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        addPossessionScreen(*this, Possession::vehicle, kTexts.get(lang(), 0), "images/car.png", "");
    }
};

}  // namespace

VERSARIO_SCENE("vehicles", VehicleShop);

}  // namespace versario
