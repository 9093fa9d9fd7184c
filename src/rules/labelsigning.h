// Signing with a record label: what a label's contract would hold for this artist and whether
// the artist meets its requirements, and the signature. The contract's totals are the label's
// quotas plus what had already been released under that label, so only new releases fulfil it.
#pragma once

#include <cstdint>
#include <string>

#include "rules/labelcontract.h"

namespace versario {

class Db;
struct RecordLabel;

struct LabelOffer {
    bool exists = false;  // the slot has a career and the label number is a label
    int label = 0;
    const RecordLabel* terms = nullptr;  // the catalogue row
    std::string artist;            // the artist's name, shown in the contract and signed
    ContractCounts released;       // under this label before
    ContractCounts totals;         // the quotas plus those
    int rating = 0;                // the overall rating, rounded half up
    int64_t views = 0;             // the artist's total views: own released songs and their videos
    bool ratingMet = false;
    bool viewsMet = false;
    bool canSign() const { return exists && ratingMet && viewsMet; }
};
LabelOffer readLabelOffer(Db& db, int slot, int label);

// The artist's total views: views2 of every song the player released (features excluded).
int64_t totalViews(Db& db, int slot);

enum class SignOutcome {
    signedUp,
    requirementsNotMet,  // the accept button does nothing
    notAvailable,        // no career, or no such label
    failed,              // the database refused the write
};
// Signs the label with the totals as they stand now, in one update.
SignOutcome signLabel(Db& db, int slot, int label);

}  // namespace versario
