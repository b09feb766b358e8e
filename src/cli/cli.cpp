/*
 * Runs the ticmate-cli command line. RunCli declares the subcommands and their options with CLI11,
 * parses them, converts every number option by one decimal rule and runs the command that was
 * parsed. Commands report problems by throwing Failure (an exit code and one line for standard
 * error), or OutputFailure when a write to standard output fails. RunCli catches both, prints the
 * line and returns the code. Input comes through Read, which limits how much it takes. The song
 * command converts a module or a copy, then prints sections, writes a new cart or merges the song
 * into an existing cart.
 */
#include "cli/cli.h"

#include "base/ascii.h"
#include "base/conversion_error.h"
#include "base/input_error.h"
#include "base/lines.h"
#include "cart/safe_write.h"
#include "cart/song_cart.h"
#include "converter/cart.h"
#include "converter/channels.h"
#include "converter/cleanup.h"
#include "converter/rows.h"
#include "song/clipboard_reader.h"
#include "song/module_reader.h"
#include "song/tic80_music.h"
#include "tools/palette.h"
#include "tools/palette_files.h"
#include "tools/presets.h"
#include "tools/random.h"
#include "tools/version.h"
#include "tools/wave.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace ticmate {
namespace {

// Exit code 1 covers bad input and failed output, and 2 covers options used wrongly. A run that
// succeeds returns 0.
constexpr int kBadInput = 1;
constexpr int kUsageError = 2;

// Ends a command: the exit code and the one line for standard error.
struct Failure {
    int code;
    std::string message;
};

// The command's output, checked as it goes: the moment a write fails, its cause is known
// (a full disk, a closed output). A reader that has gone ("| head") is no failure to report.
struct OutputFailure {
    int error;
};
void Put(std::ostream& out, std::string_view text) {
    // errno is cleared first so that the value read after a failed write belongs to that write. A
    // value of 0 means the stream gave no cause.
    errno = 0;
    out << text;
    if (!out)
        throw OutputFailure{errno};
}

void Flush(std::ostream& out) {
    // This follows the same errno rule as Put; buffered text may fail only when it is flushed.
    errno = 0;
    out.flush();
    if (!out)
        throw OutputFailure{errno};
}

struct Input {
    std::string name; // for messages
    std::string bytes;
};

// What a command reads at most: an OpenMPT copy or a palette file is small text, a module can
// be some MB. Past the limit the command stops with one line, so no input can grow memory
// without bound.
constexpr std::size_t kTextLimit = std::size_t{16} << 20;
// This limit is for modules, carts being merged and cart info; every other input uses kTextLimit.
constexpr std::size_t kModuleLimit = std::size_t{64} << 20;

Input Read(const std::string& path, std::istream& in, std::size_t limit = kTextLimit) {
    // An empty path or "-" reads the given stream and is named "<stdin>" in messages.
    const bool standardInput = path.empty() || path == "-";
    const std::string name = standardInput ? "<stdin>" : path;
    std::ifstream file;
    std::istream* source = &in;
    if (!standardInput) {
        std::error_code error;
        // A directory is refused up front with its own message; the error code is ignored, so a
        // path that cannot be examined goes on to open.
        if (std::filesystem::is_directory(path, error))
            throw Failure{kBadInput, path + ": is a directory"};
        file.open(path, std::ios::binary);
        if (!file)
            throw Failure{kBadInput, path + ": cannot open: " + std::strerror(errno)};
        source = &file;
    }
    std::string bytes;
    std::vector<char> buffer(1 << 16);
    errno = 0;
    // Reads in 64 KiB blocks and stops once the total passes the limit, so at most the limit plus
    // one block is held. A 16 MiB limit reports "larger than 16 MiB".
    while (*source) {
        source->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes.append(buffer.data(), static_cast<std::size_t>(source->gcount()));
        if (bytes.size() > limit)
            throw Failure{kBadInput, name + ": larger than " + std::to_string(limit >> 20) +
                                         " MiB, more than this command reads"};
    }
    // Only bad() is an error. The eof and fail bits that end the loop at the end of input are
    // normal.
    if (source->bad()) {
        const int error = errno;
        throw Failure{kBadInput, name + ": cannot read" +
                                     (error ? std::string(": ") + std::strerror(error) : "")};
    }
    return {name, std::move(bytes)};
}

Failure BadInput(const Input& input, const InputError& error) {
    return {kBadInput, WhereAndWhy(input.name, error)};
}

// As the combo box does: a whole name first, then the first name that begins with the text,
// letter case ignored either way.
const Preset* FindPreset(const std::string& name) {
    const std::string wanted = AsciiLower(name);
    for (const Preset& preset : kPresets)
        if (AsciiLower(preset.name) == wanted)
            return &preset;
    for (const Preset& preset : kPresets)
        if (!wanted.empty() && AsciiLower(preset.name).starts_with(wanted))
            return &preset;
    return nullptr;
}

// Number options arrive in the *Text fields and RunCli converts them into the int fields after
// parsing. A pattern of -1 and a channel of 0 mean "not given".
struct SongOptions {
    std::string channels;
    std::string orders;
    int track = 0;
    bool sustain = false;
    int speed = 0;
    int tempo = 0;
    std::string as = "sections";
    int pattern = -1;
    int channel = 0;
    std::string trackText, speedText, tempoText, patternText, channelText;
    bool report = false;
    std::string cart;
    std::string into;
};

// The file's name as a title, without its folder and extension.
std::string Stem(const std::string& path) {
    // "-" or an empty path gives the default title, and "songs/intro.xm" gives "intro".
    return path == "-" || path.empty() ? "ticmate song"
                                       : std::filesystem::path(path).stem().string();
}

// A number as people write it: decimal digits only, no sign, no octal or hex; a usage error
// that says which of "not a number" and "out of range" it is.
template <typename T>
T Decimal(const CLI::App& command, const char* option, const std::string& text, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The all-digits test rejects "-1", "+1", " 5" and "0x10" as not numbers, so only overflow or
    // the min/max bounds lead to "out of range". For example, --track '9' against 0..7 is out of
    // range.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    const std::string where = std::string(option) + ": '" + text + "' ";
    const std::string help = " (see ticmate-cli " + command.get_name() + " --help)";
    if (!digits || end != text.data() + text.size())
        throw Failure{kUsageError, where + "is not a number" + help};
    if (error != std::errc() || value < min || value > max)
        throw Failure{kUsageError, where + "is out of range (" + std::to_string(min) + " to " +
                                       std::to_string(max) + ")" + help};
    return value;
}

// "A,B,C,D": module channels from 1, "-" for none.
std::vector<int> ParseChannels(const std::string& text) {
    std::vector<int> channels;
    std::size_t start = 0;
    // Splits on every comma, including a trailing one, so "1,2," has an empty last item and fails.
    // "1,-,3" gives {0,-1,2}: numbers from 0, and -1 for none.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        if (item == "-") {
            channels.push_back(-1);
        } else {
            int value = 0;
            const auto [end, error] =
                std::from_chars(item.data(), item.data() + item.size(), value);
            if (item.empty() || error != std::errc() || end != item.data() + item.size() ||
                value < 1)
                throw Failure{kUsageError,
                              "--channels: '" + item + "' is not a channel number from 1 or '-'"};
            channels.push_back(value - 1);
        }
        start = comma + 1;
    }
    if (channels.size() > 4)
        throw Failure{kUsageError, "--channels: TIC-80 has 4 channels"};
    return channels;
}

// "FIRST-LAST", "FIRST-" or "FIRST".
void ParseOrders(const std::string& text, MusicOptions& music) {
    const std::size_t dash = text.find('-');
    // A fallback of -2 marks a part that is required, so FIRST must always be given. "3-7" gives
    // 3..7, "3-" gives 3 and an open LAST of -1, and "3" gives 3..3. A second dash makes LAST fail
    // to parse.
    const auto number = [&](std::string_view part, int fallback) {
        if (part.empty() && fallback != -2)
            return fallback;
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            throw Failure{kUsageError, "--orders: expected FIRST-LAST, order numbers from 0"};
        return value;
    };
    const std::string_view all(text);
    music.firstOrder = number(all.substr(0, dash), -2);
    music.lastOrder =
        dash == std::string::npos ? music.firstOrder : number(all.substr(dash + 1), -1);
    // The order test is skipped when LAST is open (-1).
    if (music.lastOrder >= 0 && music.lastOrder < music.firstOrder)
        throw Failure{kUsageError, "--orders: LAST comes before FIRST"};
}

void SongCommand(const std::string& file, const SongOptions& options, std::istream& in,
                 std::ostream& out, std::ostream& err) {
    const Input input = Read(file, in, kModuleLimit);
    Song song;
    try {
        // A module may be as large as kModuleLimit, but input recognised as an OpenMPT copy is
        // held to the smaller text limit.
        if (LooksLikeOpenMptCopy(input.bytes) && input.bytes.size() > kTextLimit)
            throw Failure{kBadInput, input.name + ": an OpenMPT copy larger than " +
                                         std::to_string(kTextLimit >> 20) + " MiB"};
        song = ReadSongBytes(input.bytes, input.name);
    } catch (const InputError& error) {
        // Input errors become exit code 1 with the input's name and the place of the error.
        throw BadInput(input, error);
    }
    MusicOptions music;
    if (!options.channels.empty())
        music.channels = ParseChannels(options.channels);
    if (!options.orders.empty())
        ParseOrders(options.orders, music);
    music.track = options.track;
    music.sustain = options.sustain;
    if (options.speed > 0)
        music.speed = options.speed;
    if (options.tempo > 0)
        music.tempo = options.tempo;
    if (options.as == "tracker") {
        // Tracker output prints one channel of one module pattern, then returns without the report
        // or the final flush here; RunCli flushes afterwards.
        if (options.pattern < 0 || options.channel < 1)
            throw Failure{kUsageError, "--as tracker needs --pattern P and --channel K"};
        Put(out, PatternPaste(song, options.pattern, options.channel - 1, music) + "\n");
        return;
    }
    const Music result = MakeMusic(song, music);
    if (!options.cart.empty()) {
        const std::string title = song.title.empty() ? Stem(file) : song.title;
        // With backup set, an existing file at that path is kept as .bak, which PlacementText also
        // tells the user for --into.
        WriteFileSafely(options.cart, NewCart(options.cart, title, result), true);
        err << "wrote " << options.cart << "\n";
    } else if (!options.into.empty()) {
        // Read and checked whole before anything is written.
        const Input cart = Read(options.into, in, kModuleLimit);
        // The cart is read whole and merged in memory before WriteFileSafely runs, so a cart that
        // cannot be read or has no room is never touched.
        const MergedCart merged = PutSongIntoCart(cart.bytes, options.into, result);
        WriteFileSafely(options.into, merged.bytes, true);
        err << PlacementText(merged.placement, options.into) << "\n";
    } else {
        Put(out, MusicSections(result));
    }
    Flush(out); // the sections, then what the report says of them
    // Facts come first, then either every place (--report) or a summary of what was not carried,
    // or "everything was carried" when the list is empty.
    for (const std::string& fact : result.report.facts)
        err << fact << '\n';
    const std::vector<std::string> lines =
        options.report ? ReportPlaces(result.report) : ReportSummary(result.report);
    if (lines.empty())
        err << "everything was carried\n";
    else
        err << "not carried:\n";
    for (const std::string& line : lines)
        err << "  " << line << '\n';
}

// Shared by the commands other than song. A cart of -1 means no --cart, and a channel of 0 means
// no --channel.
struct Options {
    std::string file = "-";
    int channel = 0;
    int cart = -1;
    std::uint64_t seed = 0;
    int count = 1;
    std::string channelText, cartText, seedText, countText;
    std::string name;
    std::string format = "text";
    std::string text;
};

std::uint64_t Seed(const CLI::App& command, const Options& options) {
    // An explicit --seed repeats, even --seed 0; otherwise the clock gives the seed.
    return command.count("--seed") ? options.seed : ClockSeed();
}

void PatternCommand(const Options& options, std::istream& in, std::ostream& out) {
    const Input input = Read(options.file, in);
    const std::string_view text = StripByteOrderMark(input.bytes);
    // The header and up to 65 rows are kept; past them only the count matters, so a flood of
    // lines costs no memory.
    std::vector<std::string_view> lines;
    std::size_t count = 0, lastFilled = 0;
    // The first 66 lines are kept, the header plus up to 65 rows. That is enough to copy at most
    // 64 rows once the count check has passed.
    ForEachLine(text, [&](std::string_view line) {
        if (lines.size() < 66)
            lines.push_back(line);
        // lastFilled is the index of the last line with anything but spaces and tabs, so trailing
        // blank lines do not count.
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lastFilled = count;
        ++count;
    });
    if (count == 0)
        throw Failure{kBadInput, input.name + ": empty, not an OpenMPT pattern copy"};
    if (!LooksLikeOpenMptCopy(text))
        throw Failure{kBadInput, input.name + ":1: not an OpenMPT pattern copy: the first line "
                                              "must be 'ModPlug Tracker' and the format"};
    // Blank lines after the last row are no rows.
    const std::size_t rows = lastFilled;
    if (rows == 0)
        throw Failure{kBadInput, input.name + ":2: the copy holds no rows"};
    if (rows > 64)
        throw Failure{kBadInput, input.name + ": the copy holds " + std::to_string(rows) +
                                     " rows and a TIC-80 pattern holds 64; copy 64 rows or "
                                     "fewer, or use ticmate-cli song"};
    std::string copy;
    // i runs up to rows inclusive, copying the header and every row; rows <= 64 keeps every index
    // below 66.
    for (std::size_t i = 0; i <= rows; ++i)
        copy.append(lines[i]).push_back('\n');
    if (options.channel > 0) {
        try {
            copy = ExtractChannel(copy, options.channel);
        } catch (const InputError& error) {
            throw BadInput(input, error);
        }
    }
    const std::string tracker = ConvertPattern(CleanPattern(copy));
    // With --cart the converted rows are put under the label for that cart pattern number.
    Put(out, (options.cart >= 0 ? AppendRowGroups(PatternLabel(options.cart), tracker) : tracker) +
                 "\n");
}

void Wave(const CLI::App& command, const Options& options, std::ostream& out) {
    const std::uint64_t first = Seed(command, options);
    // Seeds follow each other from the first, so --seed 5 --count 3 uses 5, 6 and 7 and repeats
    // exactly; unsigned addition wraps past the maximum.
    for (int i = 0; i < options.count; ++i) {
        const std::string wave = AsciiLower(WaveText(first + static_cast<std::uint64_t>(i)));
        Put(out, wave + "\n" + WaveLine(wave) + "\n");
    }
}

void WritePalette(const std::string& paletteText, const Options& options, std::string_view name,
                  std::ostream& out) {
    // options.format is either the default "text" or a value CLI::IsMember admitted from formats.
    Put(out, FormatPalette(paletteText, *ParsePaletteFormat(options.format), name));
}

void Swatches(const Options& options, bool fromArgument, std::istream& in, std::ostream& out,
              std::ostream& err, int& code) {
    std::string text = options.text;
    if (!fromArgument) {
        const std::string bytes = Read("-", in).bytes;
        const std::string_view all = StripByteOrderMark(bytes);
        // Only the first line from standard input is used, after any byte order mark.
        text = std::string(all.substr(0, all.find_first_of("\r\n")));
    }
    const SwatchColoursResult result = SwatchColours(AsciiLower(text)); // as the palette box reads
    for (const ColourValue colour : result.colours)
        Put(out, ColourHex(colour) + "\n");
    // The colours already printed stay. The error sets the exit code through code instead of
    // throwing, so RunCli still flushes and returns 1.
    if (result.failedText) {
        Flush(out); // the colours before the message, as the window paints them
        err << WithFullStop(ConversionError(*result.failedText).what()) << '\n';
        code = kBadInput;
    }
}

} // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    CLI::App app{"ticmate-cli: OpenMPT patterns to TIC-80, waves and palettes, from a terminal",
                 "ticmate-cli"};
    app.set_version_flag("--version", std::string(kVersion));
    // Exactly one top-level subcommand must be given; palette and cart each demand one of their
    // own as well.
    app.require_subcommand(1);
    Options options;
    const std::vector<std::string> formats = {"text", "cart", "hex", "gpl", "pal"};

    CLI::App* pattern =
        app.add_subcommand("pattern", "Convert an OpenMPT pattern copy into TIC-80 pattern text");
    pattern->add_option("FILE", options.file,
                        "The copied pattern; standard input when - or absent");
    pattern
        ->add_option("--channel", options.channelText,
                     "Take this channel (from 1) of a multi-channel copy")
        ->type_name("1-127"); // OpenMPT has at most 127 channels
    pattern
        ->add_option("--cart", options.cartText,
                     "Print the cart pattern line for this pattern number instead")
        ->type_name("0-61");

    CLI::App* wave = app.add_subcommand("wave", "Random 4-bit waveforms with their cart lines");
    wave->add_option("--seed", options.seedText, "Repeatable waves from this seed")
        ->type_name("UINT64");
    wave->add_option("--count", options.countText, "How many waves (1-10000)")->type_name("N");

    CLI::App* palette = app.add_subcommand("palette", "16-colour palettes");
    palette->require_subcommand(1);
    CLI::App* list = palette->add_subcommand("list", "The preset names, in order");
    CLI::App* preset = palette->add_subcommand("preset", "A preset palette");
    preset->add_option("NAME", options.name, "A preset name, letter case ignored")->required();
    CLI::App* random = palette->add_subcommand("random", "A random palette, colour 0 black");
    random->add_option("--seed", options.seedText, "A repeatable palette from this seed")
        ->type_name("UINT64");
    CLI::App* import =
        palette->add_subcommand("import", "Read a .hex, .gpl or .pal file or a palette text");
    import->add_option("FILE", options.file, "The file; standard input when -")->required();
    // preset, random and import share options.format through one --as option each.
    for (CLI::App* command : {preset, random, import})
        command->add_option("--as", options.format, "Output: text, cart, hex, gpl or pal")
            ->check(CLI::IsMember(formats));
    CLI::App* swatches =
        palette->add_subcommand("swatches", "The colours of swatches 1 to 15 as #rrggbb");
    swatches->add_option("TEXT", options.text, "A palette text; standard input when absent");

    SongOptions songOptions;
    CLI::App* song = app.add_subcommand(
        "song", "Turn an OpenMPT module or pattern copy into TIC-80 music (cart text sections)");
    song->add_option("FILE", options.file,
                     "A module (.mod .s3m .xm .it .mptm ...) or a saved OpenMPT copy; standard "
                     "input when - or absent");
    song->add_option("--channels", songOptions.channels,
                     "Module channels (from 1, '-' for none) for TIC-80 channels 1-4, as A,B,C,D");
    song->add_option("--orders", songOptions.orders, "Take only the orders FIRST-LAST");
    song->add_option("--track", songOptions.trackText, "The TIC-80 track to write (0-7)")
        ->type_name("N");
    song->add_flag("--sustain", songOptions.sustain,
                   "Write for a game that plays the track with sustain");
    song->add_option("--speed", songOptions.speedText, "The song's speed (ticks per row, 1-255)")
        ->type_name("N");
    song->add_option("--tempo", songOptions.tempoText, "The song's tempo (1-1000)")->type_name("N");
    song->add_option("--as", songOptions.as, "Output: sections or tracker")
        ->check(CLI::IsMember({"sections", "tracker"}));
    song->add_option("--pattern", songOptions.patternText, "With --as tracker: the module pattern")
        ->type_name("N");
    song->add_option("--channel", songOptions.channelText,
                     "With --as tracker: the module channel (from 1)")
        ->type_name("N");
    song->add_flag("--report", songOptions.report, "List every place of what was not carried");
    // --into excludes --cart, so SongCommand never sees both.
    CLI::Option* cartOption = song->add_option(
        "--cart", songOptions.cart, "Write a new cart that plays the song: OUT.tic or OUT.lua");
    song->add_option("--into", songOptions.into,
                     "Put the song into an existing cart (.tic, .lua, .js, .py, ...), keeping "
                     "everything else; the old cart stays as CART.bak")
        ->excludes(cartOption);

    CLI::App* cart = app.add_subcommand("cart", "TIC-80 carts");
    cart->require_subcommand(1);
    CLI::App* info = cart->add_subcommand("info", "The tracks, patterns and sfx a cart holds");
    info->add_option("CART", options.file, "A .tic or text cart")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive as ParseErrors with exit code 0, and app.exit prints them.
        if (error.get_exit_code() == 0)
            return app.exit(error, out, err); // --help, --version
        err << "ticmate-cli: " << error.what() << " (see ticmate-cli --help)\n";
        return kUsageError;
    }

    int code = 0;
    try {
        // Numbers are read here, by one rule, rather than by the parser's own.
        const auto number = [](CLI::App* command, const char* option, const std::string& text,
                               auto& value, auto min, auto max) {
            // Only an option that was given is converted, so defaults stay. The shared
            // options.seed is set by whichever of wave and random was parsed.
            if (command->count(option))
                value = Decimal<std::remove_reference_t<decltype(value)>>(*command, option, text,
                                                                          min, max);
        };
        number(pattern, "--channel", options.channelText, options.channel, 1, 127);
        number(pattern, "--cart", options.cartText, options.cart, 0, 61);
        for (CLI::App* command : {wave, random})
            number(command, "--seed", options.seedText, options.seed, std::uint64_t{0},
                   std::numeric_limits<std::uint64_t>::max());
        number(wave, "--count", options.countText, options.count, 1, 10000);
        number(song, "--track", songOptions.trackText, songOptions.track, 0, 7);
        number(song, "--speed", songOptions.speedText, songOptions.speed, 1, 255);
        number(song, "--tempo", songOptions.tempoText, songOptions.tempo, 1, 1000);
        number(song, "--pattern", songOptions.patternText, songOptions.pattern, 0, 65535);
        number(song, "--channel", songOptions.channelText, songOptions.channel, 1, 127);

        if (song->parsed()) {
            // SongError and CartError from the song path become exit code 1; the other commands
            // throw Failure themselves.
            try {
                SongCommand(options.file, songOptions, in, out, err);
            } catch (const SongError& error) {
                throw Failure{kBadInput, error.what()};
            } catch (const CartError& error) {
                throw Failure{kBadInput, error.what()};
            }
        } else if (pattern->parsed()) {
            PatternCommand(options, in, out);
        } else if (wave->parsed()) {
            Wave(*wave, options, out);
        } else if (list->parsed()) {
            for (const Preset& entry : kPresets)
                Put(out, std::string(entry.name) + "\n");
        } else if (preset->parsed()) {
            const Preset* found = FindPreset(options.name);
            if (!found)
                throw Failure{kUsageError, "unknown preset '" + options.name +
                                               "' (see ticmate-cli palette list)"};
            WritePalette(std::string(found->paletteText), options, found->name, out);
        } else if (random->parsed()) {
            WritePalette(AsciiLower(RandomPaletteText(Seed(*random, options))), options, "Random",
                         out);
        } else if (import->parsed()) {
            const Input input = Read(options.file, in);
            try {
                WritePalette(ImportPalette(input.bytes), options, "ticmate", out);
            } catch (const InputError& error) {
                throw BadInput(input, error);
            }
        } else if (swatches->parsed()) {
            Swatches(options, swatches->count("TEXT") > 0, in, out, err, code);
        } else if (info->parsed()) {
            const Input input = Read(options.file, in, kModuleLimit);
            try {
                // The file name as given picks the cart format, just as for --into.
                for (const std::string& line : DescribeCart(input.bytes, options.file))
                    Put(out, line + "\n");
            } catch (const CartError& error) {
                throw Failure{kBadInput, error.what()};
            }
        }
        // A full disk or a closed output must not pass for success.
        Flush(out);
    } catch (const Failure& failure) {
        // Output written before the failure is flushed first so that it comes before the message;
        // a failure of this flush is not checked.
        out.flush();
        err << "ticmate-cli: " << failure.message << '\n';
        return failure.code;
    } catch (const OutputFailure& failure) {
        // A broken pipe ends the run with code 1 and no message.
        if (failure.error == EPIPE)
            return kBadInput; // the reader has gone, as with "| head": nothing to say
        err << "ticmate-cli: standard output: "
            << (failure.error ? std::strerror(failure.error) : "the output could not be written")
            << '\n';
        return kBadInput;
    }
    return code;
}

} // namespace ticmate
