#pragma once

#include "cart/music_bank.h"

#include <string>
#include <string_view>
#include <vector>

namespace ticmate {

// The comment that starts a text cart's section lines in the language of its file name
// ("--" for .lua, "//" for .js, "#" for .py, ";;" for .fnl, ...); empty when the name is no
// text cart's.
std::string_view TextCartComment(std::string_view fileName);

// A text cart as TIC-80 reads it: the code up to the first line that starts with the comment
// and " <", then sections between "<comment> <TAG>" and "<comment> </TAG>". The file's bytes
// are kept as they are, so what is not changed is written back unchanged.
class TextCart {
public:
    // Checks the music sections of bank 0 line by line; throws CartError "NAME:LINE: why".
    TextCart(std::string text, std::string_view comment, std::string_view name);

    const std::string& text() const { return text_; }

    // Bank 0's patterns, tracks, sfx and waves.
    MusicBank music() const;

    // The cart with bank 0's music replaced: <PATTERNS> and <TRACKS> written anew, lines added
    // to <SFX> and <WAVES> (or the sections added) only where `music` has more than the cart.
    std::string withMusic(const MusicBank& music) const;

private:
    struct Section {
        std::string tag;
        std::size_t begin;     // the opening line
        std::size_t bodyBegin; // after the opening line
        std::size_t bodyEnd;   // the closing line
        std::size_t end;       // after the closing line and its line break
        std::size_t line;      // of the opening line, from 1
    };
    const Section* find(std::string_view tag) const;
    std::string sectionText(std::string_view tag, std::string_view lines) const;

    std::string text_;
    std::string comment_;
    std::string name_;
    std::string newline_;
    std::vector<Section> sections_;
};

// A new text cart in Lua: the code that plays the song's tracks, then the sections.
std::string NewLuaCart(std::string_view code, const MusicBank& music);

// The data lines of one section of a bank, as TIC-80 saves them: all-zero lines left out.
std::string SectionLines(std::string_view bytes, int itemSize, std::string_view comment,
                         std::string_view newline);

} // namespace ticmate
