// The vehicle catalogue that every new career writes into `vehicles`, cheapest first.
#pragma once

#include <array>

#include "data/shopitem.h"

namespace versario {

// Must equal the number of rows below. A larger number would still compile and fill the end with
// entries that have an empty name and price 0; a smaller one does not compile.
inline constexpr int kVehicleCount = 38;

// Each row is name, picture number, price. The picture number is shared between similar vehicles
// and is not the row's position: Cruiser Bike and Triathlon Bike both use 2, so images/veh2.png.
// Nothing sorts the rows, so a new one has to be put in its place by price.
inline constexpr std::array<ShopItem, kVehicleCount> kVehicles = {{
    {"Cruiser Bike", 2, 440},
    {"Faggio", 4, 800},
    {"Sable (1997)", 17, 2300},
    {"Triathlon Bike", 2, 2400},
    {"Jet Ski 1", 3, 3500},
    {"Impala (2008)", 17, 4500},
    {"Ninja (2020)", 1, 5000},
    {"Sonic (2012)", 10, 5250},
    {"Impala (2016)", 17, 7800},
    {"Jet Ski 2", 3, 8400},
    {"Patriot (2017)", 13, 11000},
    {"Monster (2019)", 1, 13000},
    {"Impreza (2018)", 12, 16000},
    {"Jet Ski 3", 3, 17500},
    {"Camaro (2017)", 8, 22000},
    {"Challenger (2020)", 8, 37000},
    {"Ranger (2020)", 15, 41000},
    {"Mustang (2019)", 8, 47000},
    {"Charger (2016)", 16, 55000},
    {"Escalade (2018)", 5, 73000},
    {"Cayman (2016)", 11, 94000},
    {"570S (2017)", 11, 152000},
    {"i8 (2020)", 14, 154000},
    {"G-Class (2017)", 5, 189000},
    {"488 Spider (2018)", 11, 275000},
    {"Aventador (2017)", 11, 449000},
    {"Mini Yacht (2007)", 6, 580000},
    {"Aventador (2020)", 11, 713000},
    {"Mini Yacht (2009)", 6, 733000},
    {"Senna (2019)", 11, 999000},
    {"Yacht 1 ", 9, 1250000},  // the trailing space is part of the name
    {"Veyron (2008)", 11, 1385000},
    {"P1 (2015)", 11, 1600000},
    {"Private Jet 1", 7, 1950000},
    {"Yacht 2", 9, 1980000},
    {"Yacht 3", 9, 3755000},
    {"Private Jet 2", 7, 4755000},
    {"Yacht 4", 9, 5500000},
}};

}  // namespace versario
