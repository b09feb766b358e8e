#!/usr/bin/env bash
# Runs the real ticmate-cli on small fixtures: cli_test.sh CLI FIXTURES
set -u
cli=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAIL: $1"
    [ $# -gt 1 ] && printf '  %s\n' "${@:2}"
}

# run NAME EXPECTED_CODE ARGS... : runs the tool with stdin from $stdin (or nothing); leaves
# $work/out and $work/err.
stdin=/dev/null
run() {
    local name=$1 code=$2
    shift 2
    "$cli" "$@" <"$stdin" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -ne "$code" ]; then
        fail "$name: exit $got, expected $code" "stderr: $(cat "$work/err")"
        return 1
    fi
    return 0
}
expect_out() { # NAME EXPECTED_TEXT: stdout is exactly the text and one LF
    if [ "$(cat "$work/out")" = "$2" ] && [ "$(tail -c 1 "$work/out" | od -An -c | tr -d ' ')" = '\n' ] &&
        ! grep -q $'\r' "$work/out"; then
        pass
    else
        fail "$1" "stdout: $(head -c 300 "$work/out")" "expected: ${2:0:300}"
    fi
}
expect_err() { # NAME PATTERN: stderr is one line matching the pattern, stdout empty
    if [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qE -- "$2" "$work/err" && [ ! -s "$work/out" ]; then
        pass
    else
        fail "$1" "stderr: $(cat "$work/err")" "stdout: $(head -c 100 "$work/out")"
    fi
}

xm1=$fixtures/openmpt-xm-64.txt
xm4=$fixtures/openmpt-xm-64-4ch.txt
it1=$fixtures/openmpt-it-8.txt
it4=$fixtures/openmpt-it-8-4ch.txt
it_expected=80400018800028000000c00006000000db0004f8001a000000

# Patterns.
run "xm pattern" 0 pattern "$xm1" && {
    out=$(cat "$work/out")
    [ ${#out} -eq 386 ] && [ "${out:0:14}" = 044b0018000000 ] && pass || fail "xm pattern" "$out"
    xm_text=$out
}
run "xm cart line" 0 pattern "$xm1" --cart 5 && expect_out "xm cart line" "-- 005:${xm_text:2}"
run "xm channel 1 of 4" 0 pattern "$xm4" --channel 1 && expect_out "xm channel 1 of 4" "$xm_text"
run "it pattern" 0 pattern "$it1" && expect_out "it pattern" "$it_expected"
run "it channel 2 of 4" 0 pattern "$it4" --channel 2 && expect_out "it channel 2 of 4" "$it_expected"
printf 'ModPlug Tracker  XM\r\n|C-501...C40\r\n|...........\r\n|E-602...C20\r\n|G-5.....A06\r\n|A#310...v08\r\n' >"$work/worked.txt"
run "worked example" 0 pattern "$work/worked.txt" && expect_out "worked example" 504b001800000088002ab80008e400a4
printf '\xef\xbb\xbfModPlug Tracker  XM\n|C-501...C40\n|...........\n|E-602...C20\n|G-5.....A06\n|A#310...v08' >"$work/bom-lf.txt"
stdin=$work/bom-lf.txt
run "bom and lf from stdin" 0 pattern && expect_out "bom and lf from stdin" 504b001800000088002ab80008e400a4
stdin=/dev/null

# Pattern errors.
run "missing file" 1 pattern "$work/nothing.txt" && expect_err "missing file" "nothing.txt: cannot open"
run "channel 0" 2 pattern "$xm1" --channel 0 && expect_err "channel 0" "--channel.*--help"
run "cart 62" 2 pattern "$xm1" --cart 62 && expect_err "cart 62" "--cart"
run "channel past the copy" 1 pattern "$it4" --channel 5 &&
    expect_err "channel past the copy" "openmpt-it-8-4ch.txt:2: the row has 4 channels, fewer than 5"
run "unknown option" 2 pattern --bogus && expect_err "unknown option" "bogus.*--help"

# Waves.
run "wave seed" 0 wave --seed 7 --count 3 && {
    lines=$(grep -cE '^[0-9a-f]{32}$' "$work/out")
    cart=$(grep -cE '^-- 000:[0-9a-f]{32}$' "$work/out")
    first=$(cat "$work/out")
    [ "$lines" -eq 3 ] && [ "$cart" -eq 3 ] && [ "$(wc -l <"$work/out")" -eq 6 ] && pass ||
        fail "wave seed" "$first"
    run "wave repeat" 0 wave --seed 7 --count 3 && expect_out "wave repeat" "$first"
}
run "wave count 0" 2 wave --count 0 && expect_err "wave count 0" "--count"

# Palettes.
db16=140c1c44243430346d4e4a4e854c30346524d04648757161597dced27d2c8595a16daa2cd2aa996dc2cadad45edeeed6
run "list" 0 palette list && [ "$(wc -l <"$work/out")" -eq 23 ] && [ "$(head -1 "$work/out")" = DB16 ] &&
    [ "$(tail -1 "$work/out")" = "8 BIT RAINBOW" ] && pass || fail "list"
run "preset any case" 0 palette preset dB16 && expect_out "preset any case" "$db16"
run "preset by its start" 0 palette preset "zx p" &&
    expect_out "preset by its start" 0000000000cdcd0000cd00cd00cd0000cdcdcdcd00cdcdcd0000000000ffff0000ff00ff00ff0000ffffffff00ffffff
run "unknown preset" 2 palette preset nope && expect_err "unknown preset" "unknown preset 'nope'"
run "random seed" 0 palette random --seed 3 && {
    text=$(cat "$work/out")
    [[ $text =~ ^000000[0-9a-f]{90}$ ]] && pass || fail "random seed" "$text"
}
# Each format written and read back gives the palette text again, upper-case presets included.
for preset in DB16 "MATTEL AQUARIUS" "8 BIT RAINBOW"; do
    run "$preset text" 0 palette preset "$preset" || continue
    text=$(cat "$work/out")
    [[ $text =~ ^[0-9a-f]{96}$ ]] || { fail "$preset text" "$text"; continue; }
    [ "$preset" = DB16 ] && [ "$text" != "$db16" ] && fail "db16 text" "$text"
    for format in text cart hex gpl pal; do
        run "$preset as $format" 0 palette preset "$preset" --as "$format" || continue
        cp "$work/out" "$work/exported.$format"
        run "$preset $format import" 0 palette import "$work/exported.$format" &&
            expect_out "$preset $format round trip" "$text"
    done
done
run "cart form" 0 palette preset db16 --as cart && expect_out "cart form" "-- 000:$db16"
stdin=$work/exported.gpl
run "import from stdin" 0 palette import - &&
    expect_out "import from stdin" 000000f20000f29100c2f20030f20000f26100f2f20061f23000f2c200f2f20091f20000f29100c2f20030f200ffffff
stdin=/dev/null
printf '\xef\xbb\xbf#ff0000\r\n00FF00\r\n\r\n0000ff\r\n' >"$work/three.hex"
run "short hex with bom and crlf" 0 palette import "$work/three.hex" &&
    expect_out "short hex with bom and crlf" "ff000000ff000000ff$(printf '0%.0s' $(seq 1 78))"
run "seventeen colours" 1 palette import "$fixtures/seventeen.gpl" &&
    expect_err "seventeen colours" "seventeen.gpl:21: the palette has 17 colours"
printf 'ff0000\nnot a colour\n' >"$work/bad.hex"
run "bad hex line" 1 palette import "$work/bad.hex" && expect_err "bad hex line" "bad.hex:2: expected a colour"
run "bad format" 2 palette preset db16 --as png && expect_err "bad format" "--as"

# Swatches.
run "swatches" 0 palette swatches "$db16" && [ "$(wc -l <"$work/out")" -eq 15 ] &&
    [ "$(head -1 "$work/out")" = "#442434" ] && [ "$(tail -1 "$work/out")" = "#deeed6" ] && pass ||
    fail "swatches" "$(cat "$work/out")"
run "swatches fail after c1" 1 palette swatches 0000001d2b53zz0000 && {
    [ "$(cat "$work/out")" = "#1d2b53" ] &&
        [ "$(cat "$work/err")" = "'\$zz' n'est pas une valeur entière correcte." ] && pass ||
        fail "swatches fail after c1" "$(cat "$work/out")" "$(cat "$work/err")"
}
printf 'no listed palette\r\n' >"$work/fallback.txt"
stdin=$work/fallback.txt
run "swatches from stdin" 1 palette swatches && {
    [ ! -s "$work/out" ] && [ "$(cat "$work/err")" = "'\$pa' n'est pas une valeur entière correcte." ] &&
        pass || fail "swatches from stdin" "$(cat "$work/err")"
}
stdin=/dev/null

# Songs: a module file or a saved OpenMPT copy into cart text sections; the report on stderr.
it_song=$fixtures/demo-4.it
orders_copy=$fixtures/openmpt-it-orders.txt
sections_ok() { # NAME: stdout holds both sections and only lines of TIC-80's lengths
    local bad
    bad=$(grep -vE '^(-- <PATTERNS>|-- </PATTERNS>|-- <TRACKS>|-- </TRACKS>|-- 0[0-5][0-9]:[0-9a-f]{384}|-- 00[0-7]:[0-9a-f]{102}|)$' "$work/out")
    if grep -q '^-- <PATTERNS>$' "$work/out" && grep -q '^-- </TRACKS>$' "$work/out" && [ -z "$bad" ]; then
        pass
    else
        fail "$1" "unexpected lines: ${bad:0:200}"
    fi
}
run "song module" 0 song "$it_song" && sections_ok "song module" && {
    grep -q '^not carried:$' "$work/err" && grep -qE '^  vibrato approximated: [0-9]+ \(first at order 0, row 2, channel 1\)$' "$work/err" &&
        grep -q '^track 0: frames 0-3 (orders 0-3)$' "$work/err" && pass || fail "song module report" "$(cat "$work/err")"
}
run "song report places" 0 song "$it_song" --report &&
    grep -q '^  vibrato approximated: order 0, row 10, channel 1$' "$work/err" && pass ||
    fail "song report places" "$(head -c 300 "$work/err")"
stdin=$orders_copy
run "song copy from stdin" 0 song --tempo 150 --speed 3 && sections_ok "song copy from stdin" && {
    # C-5 sfx 1 with C37; tempo 150 (+0), 16 rows (64 - 48) and speed 3 (6 - 3), flipped.
    grep -q '^-- 000:437218' "$work/out" && grep -qE '^-- 000:[0-9a-f]{96}0003df$' "$work/out" &&
        pass || fail "song copy from stdin" "$(cat "$work/out")"
}
stdin=/dev/null
run "song into track 5" 0 song "$orders_copy" --track 5 --sustain &&
    grep -q '^-- 005:' "$work/out" && grep -q 'music(5,-1,-1,true,true)' "$work/err" && pass ||
    fail "song into track 5" "$(cat "$work/err")"
run "song tracker paste" 0 song "$xm4" --as tracker --pattern 0 --channel 1 && {
    out=$(cat "$work/out")
    [ ${#out} -eq 386 ] && [ "${out:0:8}" = 04400018 ] && pass || fail "song tracker paste" "$out"
}
run "song picked channels" 0 song "$xm4" --channels 4,-,1 &&
    grep -q '^TIC-80 channels 1-4 play module channels 4,-,1,-$' "$work/err" &&
    grep -q '^  channels left out (TIC-80 plays 4): 2 ' "$work/err" && pass ||
    fail "song picked channels" "$(cat "$work/err")"
printf 'not a module, not a copy' >"$work/junk.bin"
run "song junk" 1 song "$work/junk.bin" && expect_err "song junk" "junk.bin: not a module libopenmpt can read"
printf 'ModPlug Tracker  XM\r\n|C-501......\r\n|C-5\r\n|C-501......|...........\r\n' >"$work/ragged.txt"
run "song ragged copy" 1 song "$work/ragged.txt" &&
    expect_err "song ragged copy" "ragged.txt:4: the row has 2 channels, the rows before have 1"
run "song channel 0" 2 song "$it_song" --channels 0 && expect_err "song channel 0" "--channels: '0'"
run "song channel past the song" 1 song "$it_song" --channels 9 &&
    expect_err "song channel past the song" "channel 9 was picked, but the song has 4 channels"
run "song orders backwards" 2 song "$it_song" --orders 3-1 && expect_err "song orders backwards" "LAST comes before FIRST"
run "song orders past the end" 1 song "$it_song" --orders 7-9 &&
    expect_err "song orders past the end" "the orders 7 to 9 hold no pattern to play"
run "song tracker without pattern" 2 song "$it_song" --as tracker &&
    expect_err "song tracker without pattern" "needs --pattern P and --channel K"
run "song track 8" 2 song "$it_song" --track 8 && expect_err "song track 8" "--track"

# Carts: a new cart, a song into a game, and what a cart holds.
run "song new tic" 0 song "$it_song" --cart "$work/new.tic" && grep -q "^wrote $work/new.tic$" "$work/err" &&
    [ "$(head -c 4 "$work/new.tic" | od -An -tx1 | tr -d ' ')" = 11000000 ] && pass ||
    fail "song new tic" "$(cat "$work/err")"
run "cart info" 0 cart info "$work/new.tic" &&
    grep -q '^track 0: 4 frames, tempo 125, speed 6, 64 rows, pattern lines 000 ' "$work/out" &&
    grep -q '^sfx the tracks play: 001 002 003 004$' "$work/out" && pass || fail "cart info" "$(cat "$work/out")"
printf -- '-- title: game\r\nfunction TIC() cls(2) end\r\n\r\n-- <SPRITES>\r\n-- 001:%s\r\n-- </SPRITES>\r\n\r\n-- <TRACKS>\r\n-- 005:100000%s\r\n-- </TRACKS>\r\n\r\n-- <PATTERNS>\r\n-- 000:488118%s\r\n-- </PATTERNS>\r\n' \
    "$(printf '1%.0s' $(seq 64))" "$(printf '0%.0s' $(seq 96))" "$(printf '0%.0s' $(seq 378))" >"$work/game.lua"
cp "$work/game.lua" "$work/game-before.lua"
outside_music() { sed '/<PATTERNS>/,/<\/PATTERNS>/d; /<TRACKS>/,/<\/TRACKS>/d; /<SFX>/,/<\/SFX>/d; /<WAVES>/,/<\/WAVES>/d' "$1" | grep -v $'^\r*$'; }
run "song into a game" 0 song "$orders_copy" --into "$work/game.lua" --track 2 && {
    cmp -s "$work/game.lua.bak" "$work/game-before.lua" &&
        [ "$(outside_music "$work/game.lua")" = "$(outside_music "$work/game-before.lua")" ] &&
        grep -q $'^-- 005:100000' "$work/game.lua" && grep -q $'^-- 002:' "$work/game.lua" &&
        [ "$(grep -c $'\r$' "$work/game.lua")" -eq "$(wc -l <"$work/game.lua")" ] &&
        grep -q "^wrote track 2 into $work/game.lua: pattern lines 001-003; added sfx 001-002 and waves 001-002$" "$work/err" &&
        pass || fail "song into a game" "$(cat "$work/err")" "$(cat "$work/game.lua")"
}
cp "$work/game-before.lua" "$work/full.lua"
{
    printf -- '-- <PATTERNS>\n'
    for i in $(seq 0 59); do printf -- '-- %03d:4%05x%s\n' "$i" "$i" "$(printf '0%.0s' $(seq 378))"; done
    printf -- '-- </PATTERNS>\n'
} >"$work/full.lua"
cp "$work/full.lua" "$work/full-before.lua"
run "song into a full cart" 1 song "$it_song" --into "$work/full.lua" &&
    expect_err "song into a full cart" "needs 13 pattern lines and the cart has 0 free" &&
    { cmp -s "$work/full.lua" "$work/full-before.lua" && [ ! -e "$work/full.lua.bak" ] && pass ||
        fail "full cart changed"; }
cp "$work/game-before.lua" "$work/locked.lua"
chmod 444 "$work/locked.lua"
run "song into a read-only cart" 1 song "$it_song" --into "$work/locked.lua" &&
    expect_err "song into a read-only cart" "locked.lua: the file is read-only" &&
    { cmp -s "$work/locked.lua" "$work/game-before.lua" && pass || fail "read-only cart changed"; }
head -c 7 "$work/new.tic" >"$work/cut.tic"
run "cart info truncated" 1 cart info "$work/cut.tic" && expect_err "cart info truncated" "cut.tic: byte 4: a chunk header is cut short"
run "song new js cart" 1 song "$it_song" --cart "$work/new.js" && expect_err "song new js cart" "a new cart is a .tic"
run "song cart and into" 2 song "$it_song" --cart "$work/a.tic" --into "$work/game.lua" &&
    expect_err "song cart and into" "excludes"

# Version and help.
run "version" 0 --version && expect_out "version" "0.1.4"
for command in "" pattern wave palette "palette import" song cart "cart info"; do
    # shellcheck disable=SC2086
    run "help $command" 0 $command --help && grep -q "Usage" "$work/out" && pass || fail "help $command"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
