#pragma once

#include "cart/music_bank.h"

#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// Lua code that plays the song's tracks as soon as the cart runs, one after another when the
// song spans several, with sustain when the song was written for it, and shows its title.
std::string PlayerCode(std::string_view title, const Music& music);

// A new cart holding the song, as a .tic or a Lua text cart by the file name's extension;
// CartError for any other name.
std::string NewCart(std::string_view fileName, std::string_view title, const Music& music);

// An existing cart (.tic or a text cart of any language) with the song put into bank 0, as
// PutSong places it; every other byte as it was. CartError when the cart cannot be read or
// has no room, and nothing is returned.
struct MergedCart {
    std::string bytes;
    Placement placement;
};
MergedCart PutSongIntoCart(std::string_view bytes, std::string_view fileName, const Music& music);

// What putting the song into a cart did, for the user: "wrote track 2 into game.lua: pattern
// lines 001-013; added sfx 001-002" and where the old cart is kept.
std::string PlacementText(const Placement& placement, std::string_view cartName);

// What a cart's bank 0 holds in music (see DescribeMusic).
std::vector<std::string> DescribeCart(std::string_view bytes, std::string_view fileName);

} // namespace ticmate
