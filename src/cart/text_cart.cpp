/*
 * Reads and rewrites TIC-80 text carts: code first, then sections, each a run of comment lines
 * between an opening and a closing tag line. The constructor records every section by byte offsets
 * and checks each data line of the four bank-0 music sections. music() then decodes those lines
 * into a MusicBank without checking them again. withMusic() splices new section bodies into the
 * original text at the recorded offsets, so every byte outside the rewritten sections is kept.
 * SectionLines and NewLuaCart write data lines in the form TIC-80 saves.
 */
#include "cart/text_cart.h"

#include "base/ascii.h"
#include "base/hex.h"

#include <algorithm>
#include <array>
#include <map>

namespace ticmate {
namespace {

// The shape of one music section: how many indexed lines it may hold and how many bytes each line
// decodes to. A line carries twice itemSize hex digits.
struct MusicSection {
    std::string_view tag;
    int count;    // lines 000 .. count-1
    int itemSize; // bytes a line
};
// withMusic takes entries 0 and 1 as WAVES and SFX, so this order has to stay.
constexpr std::array<MusicSection, 4> kMusicSections{{
    {"WAVES", tic80::kWaves, tic80::kWaveBytes},
    {"SFX", tic80::kSfx, tic80::kSfxBytes},
    {"PATTERNS", tic80::kPatterns, tic80::kPatternBytes},
    {"TRACKS", tic80::kTracks, tic80::kTrackBytes},
}};

// The order in which TIC-80 saves the sections of a cart.
constexpr std::array<std::string_view, 10> kSaveOrder = {
    "TILES", "SPRITES", "MAP", "WAVES", "SFX", "PATTERNS", "TRACKS", "FLAGS", "SCREEN", "PALETTE"};

std::size_t SaveRank(std::string_view tag) {
    // The trailing digits are the bank number and are stripped, so "TILES1" ranks as "TILES". A
    // tag missing from kSaveOrder ranks 10, after every known one.
    while (!tag.empty() && tag.back() >= '0' && tag.back() <= '9')
        tag.remove_suffix(1); // the bank
    const auto found = std::find(kSaveOrder.begin(), kSaveOrder.end(), tag);
    return static_cast<std::size_t>(found - kSaveOrder.begin());
}

// Tags are compared whole, so a bank-numbered tag such as "SFX1" finds no music section and is
// left unread.
const MusicSection* MusicSectionOf(std::string_view tag) {
    for (const MusicSection& section : kMusicSections)
        if (section.tag == tag)
            return &section;
    return nullptr;
}

// A section's lines by index, each as its text without the line break.
struct Line {
    std::string_view text;
    std::string bytes;
};

} // namespace

std::string_view TextCartComment(std::string_view fileName) {
    struct Language {
        std::string_view extension, comment;
    };
    constexpr std::array<Language, 11> kLanguages{{{".lua", "--"},
                                                   {".moon", "--"},
                                                   {".wasmp", "--"},
                                                   {".js", "//"},
                                                   {".wren", "//"},
                                                   {".nut", "//"},
                                                   {".py", "#"},
                                                   {".rb", "#"},
                                                   {".janet", "#"},
                                                   {".fnl", ";;"},
                                                   {".scm", ";;"}}};
    // The first extension that ends the name wins. The match is case-sensitive, so "x.LUA" gives
    // an empty marker.
    for (const Language& language : kLanguages)
        if (fileName.ends_with(language.extension))
            return language.comment;
    return {};
}

TextCart::TextCart(std::string text, std::string_view comment, std::string_view name)
    : text_(std::move(text)), comment_(comment), name_(name),
      newline_(text_.find("\r\n") != std::string::npos ? "\r\n" : "\n") {
    // For "--" these are "-- <" and "-- </".
    const std::string opening = comment_ + " <";
    const std::string closing = comment_ + " </";
    const auto fail = [&](std::size_t line, const std::string& why) {
        throw CartError(name_ + ":" + std::to_string(line) + ": " + why);
    };
    std::size_t pos = 0, line = 0;
    Section* open = nullptr;
    // Until the first opening tag line, every line is code and is skipped unchecked.
    bool inCode = true;
    std::map<std::string, int> seenIndex;
    while (pos < text_.size()) {
        const std::size_t start = pos;
        std::size_t end = text_.find('\n', pos);
        // next points past the line break, or to the text's end for a last line without one. end
        // excludes the break so that content can also drop a trailing CR.
        const std::size_t next = end == std::string::npos ? text_.size() : end + 1;
        if (end == std::string::npos)
            end = text_.size();
        std::string_view content(text_.data() + start, end - start);
        if (content.ends_with('\r'))
            content.remove_suffix(1);
        ++line;
        pos = next;
        if (inCode && !content.starts_with(opening))
            continue;
        inCode = false;
        // The closing test comes before the opening test because "-- </X>" also starts with "--
        // <".
        if (content.starts_with(closing)) {
            const std::string_view tag = content.substr(closing.size());
            // The closing tag must name the open section exactly: "SFX>" after "-- </" closes only
            // <SFX>.
            if (!open || tag != open->tag + ">")
                fail(line, "'" + std::string(content) + "' closes no open section");
            // bodyEnd is the start of the closing line and end is the offset after its break.
            // music() and withMusic walk and copy by these offsets.
            open->bodyEnd = start;
            open->end = next;
            open = nullptr;
            continue;
        }
        if (content.starts_with(opening) && content.ends_with('>')) {
            if (open)
                fail(line, "a section starts inside <" + open->tag + ">, which line " +
                               std::to_string(open->line) + " opened and nothing closed");
            const std::string tag(
                content.substr(opening.size(), content.size() - opening.size() - 1));
            // Duplicate tags are refused, so find() returning the first match is exact.
            if (find(tag))
                fail(line, "a second <" + tag + "> section");
            // bodyEnd and end start at next and are set when the closing line is read. The pointer
            // into sections_ stays valid because no push_back happens while a section is open: a
            // second opening line fails first.
            sections_.push_back({tag, start, next, next, next, line});
            open = &sections_.back();
            continue;
        }
        if (!open)
            continue; // between sections: TIC-80 reads nothing there, and it stays as it is
        const MusicSection* music = MusicSectionOf(open->tag);
        if (!music)
            continue; // graphics, code of other banks: kept as they are
        const std::string lead = comment_ + " ";
        const std::size_t digits = 2 * static_cast<std::size_t>(music->itemSize);
        // A data line is the comment, a space, three digits, a colon and the hex, e.g. "-- 012:"
        // followed by 2*kSfxBytes digits in <SFX>.
        if (content.empty() || !content.starts_with(lead) || content.size() < lead.size() + 4 ||
            content[lead.size() + 3] != ':')
            fail(line, "<" + open->tag + "> holds a line that is not '" + lead + "NNN:' and data");
        const std::string_view number = content.substr(lead.size(), 3);
        if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            fail(line, "<" + open->tag + "> holds a line without a three-digit index");
        const int index = std::stoi(std::string(number));
        // The three digits allow up to 999, so the section's own line count bounds the index here;
        // music() relies on it to write inside the bank.
        if (index >= music->count)
            fail(line, "<" + open->tag + "> has lines 000 to " + ThreeDigits(music->count - 1) +
                           ", not " + std::string(number));
        const std::string_view data = content.substr(lead.size() + 4);
        std::string bytes;
        // Both the length and the hex digits must be right, so music() can decode without
        // checking.
        if (data.size() != digits || !ReadFlippedHex(data, bytes))
            fail(line, "a <" + open->tag + "> line needs exactly " + std::to_string(digits) +
                           " hex digits, this one has " + std::to_string(data.size()) +
                           " characters");
        // The key joins the tag and the number, e.g. "SFX012", so the same index in two different
        // sections is allowed.
        if (!seenIndex.emplace(open->tag + std::string(number), 0).second)
            fail(line, "<" + open->tag + "> has line " + std::string(number) + " twice");
    }
    // A section left open at the end of the text is reported at its opening line.
    if (open)
        fail(open->line, "<" + open->tag + "> is never closed");
}

const TextCart::Section* TextCart::find(std::string_view tag) const {
    for (const Section& section : sections_)
        if (section.tag == tag)
            return &section;
    return nullptr;
}

// Starts from a default MusicBank and overwrites only the lines present, so absent lines keep the
// bank's initial bytes.
MusicBank TextCart::music() const {
    MusicBank bank;
    const std::string lead = comment_ + " ";
    for (const MusicSection& music : kMusicSections) {
        const Section* section = find(music.tag);
        if (!section)
            continue;
        std::string& target = music.tag == "WAVES"      ? bank.waves
                              : music.tag == "SFX"      ? bank.sfx
                              : music.tag == "PATTERNS" ? bank.patterns
                                                        : bank.tracks;
        std::size_t pos = section->bodyBegin;
        while (pos < section->bodyEnd) {
            // Every body line is followed by at least the closing line, so find never returns npos
            // here.
            std::size_t end = text_.find('\n', pos);
            std::string_view content(text_.data() + pos, end - pos);
            pos = end + 1;
            if (content.ends_with('\r'))
                content.remove_suffix(1);
            const int index = std::stoi(std::string(content.substr(lead.size(), 3)));
            std::string bytes;
            ReadFlippedHex(content.substr(lead.size() + 4), bytes); // checked on reading
            target.replace(static_cast<std::size_t>(index * music.itemSize), bytes.size(), bytes);
        }
    }
    return bank;
}

std::string SectionLines(std::string_view bytes, int itemSize, std::string_view comment,
                         std::string_view newline) {
    std::string lines;
    // The count rounds down, so a partial item at the end is not written. All-zero items get no
    // line, and reading the cart back gives zeros there.
    const int count = static_cast<int>(bytes.size()) / itemSize;
    for (int i = 0; i < count; ++i) {
        const std::string_view item = bytes.substr(static_cast<std::size_t>(i * itemSize),
                                                   static_cast<std::size_t>(itemSize));
        if (!AllZeroBytes(item))
            lines.append(comment)
                .append(" ")
                .append(ThreeDigits(i))
                .append(":")
                .append(FlippedHex(item))
                .append(newline);
    }
    return lines;
}

std::string TextCart::sectionText(std::string_view tag, std::string_view lines) const {
    // The output is the opening line, the body and the closing line, each ended with the cart's
    // own line ending.
    return comment_ + " <" + std::string(tag) + ">" + newline_ + std::string(lines) + comment_ +
           " </" + std::string(tag) + ">" + newline_;
}

std::string TextCart::withMusic(const MusicBank& music) const {
    // The cart's current music is read to tell whether waves or sfx changed at all. Unchanged ones
    // get no entry and are copied byte for byte.
    const MusicBank old = this->music();
    // What each section becomes; sections that stay as they are have no entry.
    std::map<std::string_view, std::string> lines;
    // PATTERNS and TRACKS always get an entry, so they are rewritten, or added when absent, even
    // with an empty body.
    lines["PATTERNS"] = SectionLines(music.patterns, tic80::kPatternBytes, comment_, newline_);
    lines["TRACKS"] = SectionLines(music.tracks, tic80::kTrackBytes, comment_, newline_);
    for (const MusicSection& kind : {kMusicSections[0], kMusicSections[1]}) {
        const std::string& now = kind.tag == "WAVES" ? music.waves : music.sfx;
        const std::string& before = kind.tag == "WAVES" ? old.waves : old.sfx;
        if (now == before)
            continue;
        // Lines the cart has stay as they are written; the added ones come in index order.
        std::string merged;
        const Section* section = find(kind.tag);
        std::map<int, std::string> existing;
        if (section) {
            std::size_t pos = section->bodyBegin;
            while (pos < section->bodyEnd) {
                const std::size_t end = text_.find('\n', pos) + 1;
                // The index is read from just after the comment and its space, the same columns
                // the constructor checked.
                existing[std::stoi(text_.substr(pos + comment_.size() + 1, 3))] =
                    text_.substr(pos, end - pos);
                pos = end;
            }
        }
        for (int i = 0; i < kind.count; ++i) {
            const auto found = existing.find(i);
            const std::string_view item =
                std::string_view(now).substr(static_cast<std::size_t>(i * kind.itemSize),
                                             static_cast<std::size_t>(kind.itemSize));
            // An existing line wins over the new bytes at its index. Lines are thus only added,
            // never changed or removed, and a nonzero item without a line gets a new one.
            if (found != existing.end())
                merged += found->second;
            else if (!AllZeroBytes(item))
                merged += comment_ + " " + ThreeDigits(i) + ":" + FlippedHex(item) + newline_;
        }
        lines[kind.tag] = merged;
    }

    std::string out;
    std::size_t pos = 0;
    // Entries for sections the cart lacks are sorted by save order. Each is then emitted just
    // before the first existing section that ranks after it.
    std::vector<std::pair<std::string_view, std::string>> missing;
    for (const auto& [tag, body] : lines)
        if (!find(tag))
            missing.emplace_back(tag, body);
    std::sort(missing.begin(), missing.end(),
              [](const auto& a, const auto& b) { return SaveRank(a.first) < SaveRank(b.first); });
    std::size_t next = 0; // the next missing section to place
    // Emits every pending missing section ranked below rank, each followed by a blank line.
    const auto placeBefore = [&](std::size_t rank) {
        while (next < missing.size() && SaveRank(missing[next].first) < rank) {
            out += sectionText(missing[next].first, missing[next].second) + newline_;
            ++next;
        }
    };
    for (const Section& section : sections_) {
        // Copies the untouched text from the previous section's end up to this opening line; the
        // first copy carries all of the code.
        out.append(text_, pos, section.begin - pos);
        placeBefore(SaveRank(section.tag));
        const auto replaced = lines.find(section.tag);
        if (replaced != lines.end())
            out += sectionText(section.tag, replaced->second);
        else
            out.append(text_, section.begin, section.end - section.begin);
        pos = section.end;
    }
    // Text after the last section, or the whole text when there are no sections, is kept as it is.
    out.append(text_, pos);
    // What is still missing ranks after every existing section, so it goes at the end.
    if (next < missing.size()) {
        // After the last section, or after the code when there is none, a blank line apart.
        if (!out.empty() && !out.ends_with('\n'))
            out += newline_;
        // A line break is added first where the text lacks one, then a blank line before the new
        // sections.
        if (!out.empty() && !out.ends_with(newline_ + newline_))
            out += newline_;
        for (; next < missing.size(); ++next)
            out += (next > 0 && out.ends_with(comment_ + " </" +
                                              std::string(missing[next - 1].first) + ">" + newline_)
                        ? newline_
                        : "") +
                   sectionText(missing[next].first, missing[next].second);
    }
    return out;
}

// Always uses Lua comments and "\n". A section with no nonzero line is left out entirely, and the
// rest follow in WAVES, SFX, PATTERNS, TRACKS order, each after a blank line.
std::string NewLuaCart(std::string_view code, const MusicBank& music) {
    std::string out(code);
    if (!out.ends_with('\n'))
        out += '\n';
    const auto section = [&](std::string_view tag, const std::string& bytes, int itemSize) {
        const std::string lines = SectionLines(bytes, itemSize, "--", "\n");
        if (!lines.empty())
            out += "\n-- <" + std::string(tag) + ">\n" + lines + "-- </" + std::string(tag) + ">\n";
    };
    section("WAVES", music.waves, tic80::kWaveBytes);
    section("SFX", music.sfx, tic80::kSfxBytes);
    section("PATTERNS", music.patterns, tic80::kPatternBytes);
    section("TRACKS", music.tracks, tic80::kTrackBytes);
    return out;
}

} // namespace ticmate
