// The weekly activities: the categories a career status shows, the offered activities of a
// category as the activities screen lists them (`CreateActions`), and doing one of them with every
// check in order, the skill and popularity caps, the arrest and the bail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/codes.h"
#include "data/lang.h"

namespace versario {

class Db;

// Skills and popularity never go above these.
inline constexpr int kSkillCap = 99;
inline constexpr double kPopularityCap = 100;

// The categories shown, in pager order: free 1-6; in prison adverts, skills, marketing, social
// media and the bail; dead adverts and marketing.
std::vector<int> shownCategories(Career status);

// The cash the free advert pays: floor(cash × 0.1) + 50, and $50 when cash is below zero.
int64_t adCashReward(int64_t cash);

// The activities screen as it is built: the header's figures, the categories and the two figures
// computed on entering (the advert's cash reward and, in prison, the bail price).
struct ActionsView {
    bool exists = false;
    int week = 0, year = 0;
    int64_t cash = 0;
    int64_t energy = 0;
    Career status = Career::free;
    std::vector<int> categories;
    int64_t adReward = 0;
    int64_t bail = 0;  // 0 unless in prison
};
ActionsView readActionsView(Db& db, int slot);

// One button of a category page.
struct ActivityButton {
    int64_t id = 0;
    int category = 0;
    std::string name;     // the stored name (written in the career's language)
    bool freeCash = false;  // the advert that pays cash: labelled with the reward instead of its name
    int energy = 0;       // the energy shown (and spent): the adverts show 0
    double gain = 0;      // gain1: the cash, points or buzz the subtitle shows
    int64_t figure = 0;   // the advert's cash reward, or the bail price, for their labels
    bool used = false;    // done this week: greyed and untouchable
};
// The page of a category: the slot's offered activities of it, highest energy cost first (the
// catalogue order among equal costs).
std::vector<ActivityButton> CreateActions(Db& db, int slot, int category, const ActionsView& view);

enum class ActivityOutcome {
    done,
    watchAd,          // an advert: show the rewarded video with rewardType and rewardAmount (or say there is none)
    arrested,         // the crime reached the limit: the arrest screen, with years
    released,         // the bail was paid
    notEnoughEnergy,  // nothing written; shake the energy figure
    notEnoughCash,    // nothing written; shake the cash figure
    unavailable,      // not offered this week, already done, or not open to the career's status
    noCareer,
    storageFailure,   // nothing written
};
struct ActivityResult {
    ActivityOutcome outcome = ActivityOutcome::storageFailure;
    int64_t cash = 0;    // the header's figures after the activity
    int64_t energy = 0;
    int rewardType = 0;  // watchAd: the row's `take` (1 cash, 2 energy)
    int64_t rewardAmount = 0;
    int years = 0;       // arrested: the sentence
};

// Does the activity with that id: its category's checks and effect, marking it used, the caps and,
// for a crime, the arrest, all in one transaction. News is written in lang. The view is the one
// the screen was built from (the advert pays the reward its label shows; the bail costs its price).
ActivityResult doActivity(Db& db, int slot, Lang lang, int64_t id, const ActionsView& view);

}  // namespace versario
