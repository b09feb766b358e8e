/*
 * Writes a RawModule's orders, patterns and instrument count as minimal XM, IT or MOD bytes for
 * the readers under test. Small helpers append little-endian or big-endian integers and fixed-size
 * text fields. Cell reads a pattern cell and treats cells never stored as empty, while
 * RawPattern::at stores cells, sizing the array on first use. Each writer emits its header, order
 * list and pattern data, then placeholder instruments or samples.
 */
#include "support/module_files.h"

#include <algorithm>
#include <cstdint>

namespace ticmate::testing {
namespace {

// Keeps only the low byte, so -64 is written as 0xC0.
void Put8(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xff));
}
// Writes the low byte first: 0x0104 becomes 04 01.
void Put16(std::string& out, int value) {
    Put8(out, value);
    Put8(out, value >> 8);
}
// Writes the high byte first, as MOD's sample fields need.
void Put16Be(std::string& out, int value) {
    Put8(out, value >> 8);
    Put8(out, value);
}
void Put32(std::string& out, long value) {
    Put16(out, static_cast<int>(value & 0xffff));
    Put16(out, static_cast<int>(value >> 16));
}
// Cuts the text to size or pads it with zero bytes to exactly size bytes.
void PutText(std::string& out, const std::string& text, std::size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}
// Overwrites four bytes already written, low byte first. WriteIt uses it to fill in pattern
// offsets once they are known.
void Set32(std::string& out, std::size_t at, long value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
}

RawCell Cell(const RawPattern& pattern, int row, int channel, int channels) {
    const std::size_t index = static_cast<std::size_t>(row * channels + channel);
    // Cells past the stored vector, as in a pattern never touched by at, read as a default
    // RawCell.
    return index < pattern.cells.size() ? pattern.cells[index] : RawCell{};
}

} // namespace

RawCell& RawPattern::at(int row, int channel, int channels) {
    const std::size_t index = static_cast<std::size_t>(row * channels + channel);
    // Row and channel must lie within rows and channels, and channels must be the same on every
    // call, since the index is row × channels + channel.
    if (cells.size() < static_cast<std::size_t>(rows * channels))
        cells.resize(static_cast<std::size_t>(rows * channels));
    return cells[index];
}

std::string WriteXm(const RawModule& module) {
    std::string out = "Extended Module: ";
    PutText(out, module.title, 20);
    Put8(out, 0x1a);
    PutText(out, "ticmate tests", 20);
    Put16(out, 0x0104);
    Put32(out, 276);
    Put16(out, static_cast<int>(module.orders.size()));
    Put16(out, 0); // restart
    Put16(out, module.channels);
    Put16(out, static_cast<int>(module.patterns.size()));
    Put16(out, module.instruments);
    Put16(out, 1); // linear slides
    Put16(out, module.speed);
    Put16(out, module.tempo);
    // The order table is always 256 bytes, with unused entries set to zero.
    for (int i = 0; i < 256; ++i)
        Put8(out, i < static_cast<int>(module.orders.size())
                      ? module.orders[static_cast<std::size_t>(i)]
                      : 0);
    for (const RawPattern& pattern : module.patterns) {
        std::string data;
        // Five bytes per cell, unpacked, so a 16-row 2-channel pattern takes 160 bytes.
        for (int row = 0; row < pattern.rows; ++row)
            for (int channel = 0; channel < module.channels; ++channel) {
                const RawCell cell = Cell(pattern, row, channel, module.channels);
                // An empty note or volume (-1) is written as 0.
                Put8(data, cell.note < 0 ? 0 : cell.note);
                Put8(data, cell.instrument);
                Put8(data, cell.volume < 0 ? 0 : cell.volume);
                Put8(data, cell.effect);
                Put8(data, cell.parameter);
            }
        Put32(out, 9);
        Put8(out, 0);
        Put16(out, pattern.rows);
        Put16(out, static_cast<int>(data.size()));
        out += data;
    }
    // Each instrument gets a header with zero samples and no sample data.
    for (int i = 0; i < module.instruments; ++i) {
        Put32(out, 29);
        PutText(out, "instrument " + std::to_string(i + 1), 22);
        Put8(out, 0);
        Put16(out, 0); // no samples
    }
    return out;
}

std::string WriteIt(const RawModule& module) {
    std::vector<int> orders = module.orders;
    // 255 ends IT's order list.
    orders.push_back(255);
    std::string out = "IMPM";
    PutText(out, module.title, 26);
    Put16(out, 0x1004); // rows per beat and measure
    Put16(out, static_cast<int>(orders.size()));
    Put16(out, 0); // instruments
    Put16(out, 0); // samples
    Put16(out, static_cast<int>(module.patterns.size()));
    Put16(out, 0x0214);
    Put16(out, 0x0214);
    Put16(out, 0x0009); // stereo, linear slides
    Put16(out, 0);
    Put8(out, 128); // global volume
    Put8(out, 48);  // mix volume
    Put8(out, module.speed);
    Put8(out, module.tempo);
    Put8(out, 128);
    Put8(out, 0);
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int channel = 0; channel < 64; ++channel)
        Put8(out, channel < module.channels ? 32 : 160); // centre, or disabled
    for (int channel = 0; channel < 64; ++channel)
        Put8(out, 64);
    for (const int order : orders)
        Put8(out, order);
    // Offsets are written as zeros here and patched by Set32 when each pattern is placed.
    const std::size_t offsets = out.size();
    for (std::size_t i = 0; i < module.patterns.size(); ++i)
        Put32(out, 0);
    for (std::size_t p = 0; p < module.patterns.size(); ++p) {
        const RawPattern& pattern = module.patterns[p];
        std::string data;
        for (int row = 0; row < pattern.rows; ++row) {
            for (int channel = 0; channel < module.channels; ++channel) {
                const RawCell cell = Cell(pattern, row, channel, module.channels);
                // Mask bits 1, 2, 4 and 8 flag note, instrument, volume and effect; a cell with
                // none of them is not written.
                const int mask = (cell.note >= 0 ? 1 : 0) | (cell.instrument > 0 ? 2 : 0) |
                                 (cell.volume >= 0 ? 4 : 0) | (cell.effect > 0 ? 8 : 0);
                if (mask == 0)
                    continue;
                // Channel numbers start at 1, and 0x80 says a mask byte follows.
                Put8(data, (channel + 1) | 0x80);
                Put8(data, mask);
                if (mask & 1)
                    Put8(data, cell.note);
                if (mask & 2)
                    Put8(data, cell.instrument);
                if (mask & 4)
                    Put8(data, cell.volume);
                if (mask & 8) {
                    Put8(data, cell.effect);
                    Put8(data, cell.parameter);
                }
            }
            // A zero byte ends each row, whether or not it has cells.
            Put8(data, 0);
        }
        // The offset points at the pattern header that follows: data length, rows and four zero
        // bytes.
        Set32(out, offsets + 4 * p, static_cast<long>(out.size()));
        Put16(out, static_cast<int>(data.size()));
        Put16(out, pattern.rows);
        Put32(out, 0);
        out += data;
    }
    return out;
}

std::string WriteMod(const RawModule& module) {
    std::string out;
    PutText(out, module.title, 20);
    for (int sample = 0; sample < 31; ++sample) {
        PutText(out, "", 22);
        // Samples used by instruments get 16 words, matching the 32 bytes written for each at the
        // end.
        Put16Be(out, sample < module.instruments ? 16 : 0); // length in words
        Put8(out, 0);                                       // finetune
        Put8(out, 64);                                      // volume
        Put16Be(out, 0);
        Put16Be(out, 1);
    }
    Put8(out, static_cast<int>(module.orders.size()));
    Put8(out, 127);
    // The MOD order table has 128 entries.
    for (int i = 0; i < 128; ++i)
        Put8(out, i < static_cast<int>(module.orders.size())
                      ? module.orders[static_cast<std::size_t>(i)]
                      : 0);
    // "M.K." marks a 31-sample, 4-channel MOD.
    out += "M.K.";
    // MOD stores patterns 0 up to the highest order, so that many are written, or one if there are
    // no orders. Patterns missing from module.patterns are written empty.
    const int stored = module.orders.empty()
                           ? 1
                           : *std::max_element(module.orders.begin(), module.orders.end()) + 1;
    for (int p = 0; p < stored; ++p) {
        const RawPattern empty;
        const RawPattern& pattern = p < static_cast<int>(module.patterns.size())
                                        ? module.patterns[static_cast<std::size_t>(p)]
                                        : empty;
        // Always 64 rows and 4 channels, whatever pattern.rows and module.channels say.
        for (int row = 0; row < 64; ++row)
            for (int channel = 0; channel < 4; ++channel) {
                const RawCell cell = Cell(pattern, row, channel, 4);
                // The note value goes into the 12-bit period unchanged, and 0 means no note.
                const int period = cell.note < 0 ? 0 : cell.note;
                // The instrument's high nibble shares the first byte with the period's top 4 bits,
                // and its low nibble shares the third byte with the effect.
                Put8(out, (cell.instrument & 0xf0) | (period >> 8 & 0x0f));
                Put8(out, period & 0xff);
                Put8(out, (cell.instrument & 0x0f) << 4 | (cell.effect & 0x0f));
                Put8(out, cell.parameter);
            }
    }
    for (int sample = 0; sample < module.instruments; ++sample)
        for (int i = 0; i < 32; ++i)
            Put8(out, (i / 4) % 2 ? 64 : -64); // a square wave, so the module plays
    return out;
}

} // namespace ticmate::testing
