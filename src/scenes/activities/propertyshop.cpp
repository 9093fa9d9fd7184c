// The properties shop: from a one-room house to a castle, to buy and to sell back at 90 per cent.
// A figure before "*" in a property's name is its number of rooms.
#include "rules/possessions.h"
#include "ui/shoplist.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

namespace {

enum { kTitle, kRooms };
const TextTable kTexts("houses", {
    {"PROPERTIES", "NIERUCHOMOŚCI", "IMMOBILIEN", "PROPIEDADES", "PROPRIÉTÉS"},
    {"* - number of rooms", "* - liczba pokoi", "* - Zimmer", "* - habitaciones", "* - pièces"},
});

class PropertyShop : public Scene {
public:
    PropertyShop(Stage& stage, const SceneArgs& args) : Scene(stage, args) {}

    void build() override {
        addBackground(*this);
        addPossessionScreen(*this, Possession::house, kTexts.get(lang(), kTitle), "images/building.png",
                            kTexts.get(lang(), kRooms));
    }
};

}  // namespace

VERSARIO_SCENE("houses", PropertyShop);

}  // namespace versario
