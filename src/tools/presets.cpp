/*
 * Holds the fixed list of 23 named palette presets and two lookups over it. Each entry pairs a
 * display name with its palette text, written as two adjacent string literals that the compiler
 * joins into one. PresetText maps a list position to that text, giving a fixed sentinel text for
 * positions outside the list. FieldCheck answers for one exact highlighted name only.
 */
#include "tools/presets.h"

namespace ticmate {

// Position matters: an entry's place in this list is the index PresetText takes. The size 23 must
// match the extern declaration, so adding a preset means changing both.
const std::array<Preset, 23> kPresets{{
    {"DB16", "140c1c44243430346d4e4a4e854c30346524d04648757161597dced27d2c8595a16daa2cd2aa996dc2cad"
             "ad45edeeed6"},
    {"PICO-8", "0000007e25531d2b535f574fab5236008751ff004d83769cff77a8ffa300c2c3c700e756ffccaa29adf"
               "ffff024fff1e8"},
    {"ARNE16", "0000001b2632005784493c2ba4642244891abe26332f484e31a2f2eb89319d9d9da3ce27e06f8bb2dce"
               "ff7e26bffffff"},
    {"EDG16", "193d3f3f2832743f399e2835b86f50327345e53b444f67810484d1fb922bafbfd263c64de4a6722ce8f4"
              "ffe762ffffff"},
    {"A64", "0000004c3435313a9148545492562b509450b148638080787655a28385cf9cabb19ccc47cd93738fbfd5bb"
            "c840ede6c8"},
    {"C-64", "00000057420040318d5050508b542955a0498839327878788b3f967869c49f9f9f94e089b8696267b6bdb"
             "fce72ffffff"},
    {"VIC-20", "000000772d2642348ba85fb4b668627e70caa8734a559e4ae99df5e9b287bdcc7185d4dc92df87c5fff"
               "fffffb0ffffff"},
    {"CGA", "000000aa00000000aa555555aa550000aa00ff5555aaaaaa5555ffaa00aa00aaaa55ff55ff55ff55ffffff"
            "ff55ffffff"},
    {"SLIFE", "0000001226153f28117a2222513155d13b27286fb85d853acc8218e07f8a9b8bff68c127c7b581b3e868"
              "a8e4d4ffffff"},
    {"JMP", "000000191028833129453e78216c4bdc534b7664fed365c846af45e18d79afaab9d6b97b9ec2e8a1d685e9"
            "d8a1f5f4eb"},
    {"CGARNE", "0000002234d15c2e788a36225e606e0c7e45e23d69aa5c3d4c81fb44aacceb8a60b5b5b56cd9477be2f"
               "9ffd93fffffff"},
    {"PSYG", "0000001b1e29003308362747084a3c443f41a2324e52524c546a0073615064647c516cbf77785be08b799"
             "ea4a7cbe8f7"},
    {"EROGE", "0d080d2a23494f2b247d384032535f825b314180a0c16c5bc591547bb24e74adbbe89973bebbb2f0bd77"
              "fbdf9bfff9e4"},
    {"EISLAND", "051625794765686086567864ca657e8686918184abcc8d867ea78839d4b98dbcd29dc085edc38de6d1"
                "d1f5e17af6f6bf"},
    {"ZX ORTHODOX", "0000000000cda70000a700cd00b70000b7cda7b700a7b7cd0000000000ffd00000d000ff00e400"
                    "00e4ffd0e400d0e4ff"},
    {"ZX PULSAR", "0000000000cdcd0000cd00cd00cd0000cdcdcdcd00cdcdcd0000000000ffff0000ff00ff00ff0000"
                  "ffffffff00ffffff"},
    {"ZX ALONE", "0000000000a0a00000a000a000a00000a0a0a0a000a0a0a00000000000ffff0000ff00ff00ff0000f"
                 "fffffff00ffffff"},
    {"ZX ELECTRO SCALE", "3e414c4e515f5e62736e73867e839a8e94ad9ea4c1aeb5d43e414c525564666a7c7a7f948"
                         "e93ada2a8c5b5bcddc9d1f5"},
    {"MATTEL AQUARIUS", "000000C4001B07BF00C9B9080006B7B800D200C7A4FFFFFFBFBFBF41A695832890060E69BA"
                        "B2563C982F7F192A000000"},
    {"TMS 9918", "0000000000003EB84974D07D5955E08076F1B95E5165DBEFDB6559FF897DCCC35EDED0873AA241B76"
                 "6B5CCCCCCFFFFFF"},
    {"CPC 464 0-15", "0000000000800000ff8000008000808000ffff0000ff0080ff00ff0080000080800080ff80800"
                     "08080808080ffff8000"},
    {"CPC 464 16-26", "000000ff8080ff80ff00ff0000ff8000ffff80ff0080ff8080ffffffff00ffff80ffffffffff"
                      "ffffffffffffffffffff"},
    {"8 BIT RAINBOW", "000000f20000f29100C2f20030f20000f26100f2f20061f23000f2c200f2f20091f20000f291"
                      "00C2f20030f200ffffff"},
}};

std::string_view PresetText(int index) {
    // The signed index is checked on both sides before the size_t cast, so -1 or 23 give the
    // sentinel, while 0 gives DB16's text. The sentinel is not 96 hex digits, so it is no palette
    // text.
    if (index < 0 || index >= static_cast<int>(kPresets.size()))
        return "no listed palette";
    return kPresets[static_cast<std::size_t>(index)].paletteText;
}

std::optional<std::string_view> FieldCheck(std::string_view highlighted) {
    // The comparison is exact and case-sensitive: "db16" or "DB16 " give nullopt, as does every
    // other name, the other presets included.
    if (highlighted == "DB16")
        return "000111222";
    return std::nullopt;
}

} // namespace ticmate
