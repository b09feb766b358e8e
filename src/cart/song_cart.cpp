/*
 * Builds TIC-80 carts that hold a converted song, or puts the song into an existing cart.
 * PlayerCode writes the Lua that plays the song. NewCart pairs that code with a bank holding the
 * song and writes a new .tic or Lua text cart. PutSongIntoCart reads a cart's bank 0 music, lets
 * PutSong place the song into that copy and writes only the music back. The file name's extension
 * alone picks the TicFile path or the TextCart path, which needs the language's comment marker.
 * PlacementText and DescribeCart turn what PutSong did, or what a cart holds, into lines for the
 * user.
 */
#include "cart/song_cart.h"

#include "cart/text_cart.h"
#include "cart/tic_file.h"

namespace ticmate {
namespace {

// Printable ASCII only, without what would end a Lua string or start a section line.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\')
            out.push_back(c);
    // Trailing spaces are dropped before the empty test, so a title of only spaces, quotes or
    // control characters falls back to the default name.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // The cut to 40 characters comes after trimming, so the cut text can end in a space again when
    // character 40 is one.
    return out.empty() ? "ticmate song" : out.substr(0, 40);
}

// Numbers as ranges, "001-013 015", each `width` digits wide.
std::string Ranges(const std::vector<int>& values, int width) {
    const auto number = [&](int value) {
        std::string text = std::to_string(value);
        // Only pads with zeros; a number wider than width is kept whole, e.g. 1234 at width 3
        // stays "1234".
        if (static_cast<int>(text.size()) < width)
            text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
        return text;
    };
    std::string text;
    // Each pass takes the longest run of consecutive values starting at i. For {1,2,3,5} at width
    // 3 the first pass ends at j=2 and writes "001-003", and the next writes " 005". Only steps of
    // exactly +1 join values, so the input is expected in ascending order.
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1)
            ++j;
        text += (text.empty() ? "" : " ") + number(values[i]) +
                (j > i ? "-" + number(values[j]) : std::string());
        i = j + 1;
    }
    return text.empty() ? "none" : text;
}

// The test is case-sensitive, so "GAME.TIC" takes the text-cart path and fails there.
bool IsTic(std::string_view fileName) {
    return fileName.ends_with(".tic");
}

// The song goes over TIC-80's default waves, so a new cart starts from the waves TIC-80 itself
// starts with.
MusicBank SongBank(const Music& music) {
    MusicBank bank;
    PutDefaultWaves(bank);
    PutSong(bank, music);
    return bank;
}

} // namespace

std::string PlayerCode(std::string_view title, const Music& music) {
    const std::string name = Printable(title);
    const int first = music.firstTrack;
    // last is the final track the song fills. Three tracks from track 2 give last = 4, and one
    // track gives first == last.
    const int last = first + static_cast<int>(music.tracks.size()) - 1;
    const std::string sustain = music.sustain ? "true" : "false";
    std::string code = "-- title:  " + name +
                       "\n"
                       "-- author: made with ticmate\n"
                       "-- desc:   an OpenMPT song as TIC-80 music\n"
                       "-- script: lua\n\n";
    // A single track loops by itself: the fourth argument of music() is true, so TIC() only draws.
    if (first == last) {
        code += "music(" + std::to_string(first) + ",0,0,true," + sustain + ")\n\n";
        code += "function TIC()\n"
                " cls(0)\n"
                " print(\"" +
                name +
                "\",8,8,12)\n"
                " print(\"track " +
                std::to_string(first) +
                "\",8,20,13)\n"
                "end\n";
        return code;
    }
    // A song over several tracks: TIC-80 says -1 (255) at 0x13FFC once a track has ended.
    code += "local first,last=" + std::to_string(first) + "," + std::to_string(last) +
            "\nlocal track=first\n"
            "music(track,0,0,false," +
            sustain +
            ")\n\n"
            "function TIC()\n"
            " if peek(0x13FFC)==255 then\n"
            "  track=track<last and track+1 or first\n"
            "  music(track,0,0,false," +
            sustain +
            ")\n"
            " end\n"
            " cls(0)\n"
            " print(\"" +
            name +
            "\",8,8,12)\n"
            " print(\"track \"..track,8,20,13)\n"
            "end\n";
    return code;
}

std::string NewCart(std::string_view fileName, std::string_view title, const Music& music) {
    // The player code is built once and goes into either format. Any other extension throws
    // CartError.
    const std::string code = PlayerCode(title, music);
    if (IsTic(fileName))
        return NewTicCart(code, SongBank(music));
    if (fileName.ends_with(".lua"))
        return NewLuaCart(code, SongBank(music));
    throw CartError(std::string(fileName) +
                    ": a new cart is a .tic (any TIC-80) or a .lua text cart (TIC-80 PRO)");
}

// Both branches read bank 0, let PutSong place the song into that copy and write only the music
// back. The .tic branch rewrites chunks and the text branch rewrites sections.
MergedCart PutSongIntoCart(std::string_view bytes, std::string_view fileName, const Music& music) {
    MergedCart merged;
    if (IsTic(fileName)) {
        TicFile cart(bytes, fileName);
        MusicBank bank = cart.music();
        merged.placement = PutSong(bank, music);
        cart.setMusic(bank);
        merged.bytes = cart.bytes();
        return merged;
    }
    // An unknown extension gives an empty comment marker and is refused here, before any parsing.
    const std::string_view comment = TextCartComment(fileName);
    if (comment.empty())
        throw CartError(std::string(fileName) +
                        ": not a cart name TIC-80 knows (.tic, .lua, .js, .py, .fnl, ...)");
    // The constructor checks every music line and throws on a malformed one, so a cart that cannot
    // be read never reaches PutSong.
    const TextCart cart(std::string(bytes), comment, fileName);
    MusicBank bank = cart.music();
    merged.placement = PutSong(bank, music);
    merged.bytes = cart.withMusic(bank);
    return merged;
}

std::string PlacementText(const Placement& placed, std::string_view cartName) {
    std::string text = std::string("wrote track") + (placed.tracks.size() > 1 ? "s " : " ") +
                       Ranges(placed.tracks, 1) + " into " + std::string(cartName) +
                       ": pattern lines " + Ranges(placed.lines, 3);
    if (!placed.cleared.empty())
        text += "; emptied the old lines " + Ranges(placed.cleared, 3);
    if (!placed.sfxAdded.empty())
        text += "; added sfx " + Ranges(placed.sfxAdded, 3);
    if (!placed.wavesAdded.empty())
        text += " and waves " + Ranges(placed.wavesAdded, 3);
    return text + "\nthe cart as it was is " + std::string(cartName) + ".bak";
}

// This is the same extension dispatch as PutSongIntoCart, but it only reads.
std::vector<std::string> DescribeCart(std::string_view bytes, std::string_view fileName) {
    if (IsTic(fileName))
        return DescribeMusic(TicFile(bytes, fileName).music());
    const std::string_view comment = TextCartComment(fileName);
    if (comment.empty())
        throw CartError(std::string(fileName) +
                        ": not a cart name TIC-80 knows (.tic, .lua, .js, .py, .fnl, ...)");
    return DescribeMusic(TextCart(std::string(bytes), comment, fileName).music());
}

} // namespace ticmate
