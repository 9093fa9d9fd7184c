// The codes the save file stores as numbers, as types: what a 2 or a 3 means is said once, here,
// and converted where rows are read. A number outside its codes reads as the first code, so a
// damaged value can never turn into a death or a release.
#pragma once

#include <cstdint>

namespace versario {

// sex of data and dataHistory.
enum class Sex : int { man = 1, woman = 2 };
constexpr Sex sexFromCode(int64_t code) { return code == 2 ? Sex::woman : Sex::man; }

// jail of data: free, in prison, dead.
enum class Career : int { free = 0, prison = 2, dead = 3 };
constexpr Career careerFromCode(int64_t code) {
    return code == 2 ? Career::prison : code == 3 ? Career::dead : Career::free;
}

// released of songs: not yet out, released by the player, a feature on another artist's song.
enum class SongState : int { unreleased = 0, released = 1, feature = 2 };
constexpr SongState songStateFromCode(int64_t code) {
    return code == 1 ? SongState::released : code == 2 ? SongState::feature : SongState::unreleased;
}

// type of albums: EP (2 to 7 songs), LP (8 to 29), double LP (30 to 50).
enum class AlbumType : int { ep = 1, lp = 2, doubleLp = 3 };
constexpr AlbumType albumTypeFromCode(int64_t code) {
    return code == 2 ? AlbumType::lp : code == 3 ? AlbumType::doubleLp : AlbumType::ep;
}

// The number a code is stored as.
template <typename Code>
constexpr int codeValue(Code c) {
    return static_cast<int>(c);
}

// Song and album ids where they are passed between screens and rules, so that one cannot stand in
// for the other.
enum class SongId : int64_t {};
enum class AlbumId : int64_t {};
// The pseudo-album that holds the singles, in every slot.
constexpr AlbumId kSinglesAlbum{1};

}  // namespace versario
