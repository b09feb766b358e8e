#!/usr/bin/env bash
# The real ticmate-cli as a careless or hostile user meets it: broken outputs and inputs,
# endless input, copies that are not copies, numbers that are not decimal, empty palettes.
# One row per case: the exit code and the gist of the one line on standard error.
#   cli_hostile_test.sh CLI FIXTURES
set -u
cli=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
xm=$fixtures/openmpt-xm-64.txt

# Inputs made here.
copy() { # ROWS [TRAILER]: an OpenMPT copy of ROWS rows, then TRAILER
    printf 'ModPlug Tracker  XM\r\n'
    for _ in $(seq "$1"); do printf '|C-501v64C40\r\n'; done
    printf '%b' "${2:-}"
}
copy 2 '\r\n\r\n   \r\n' >"$work/trailing.txt"
copy 65 >"$work/65.txt"
copy 128 >"$work/128.txt"
copy 64 >"$work/64.txt"
printf '|C-501v64C40\r\n|C-501v64C40\r\n' >"$work/headerless.txt"
printf 'ModPlug Tracker  XM\r\n' >"$work/header-only.txt"
printf '\x00\x01\x02binary\xff\xfe' >"$work/binary.txt"
printf '\xff\xfeM\x00o\x00d\x00P\x00l\x00u\x00g\x00' >"$work/utf16.txt"
: >"$work/empty.txt"
printf '\n' >"$work/blank.hex"
printf 'GIMP Palette\nName: x\n' >"$work/header.gpl"
printf 'JASC-PAL\n0100\n0\n' >"$work/none.pal"
printf 'JASC-PAL\n0100\n' >"$work/nocount.pal"
printf 'JASC-PAL\n0100\n99999999999999999999999\n' >"$work/huge.pal"
printf 'ModPlug Tracker  XM\r\n|C-501......|...........\r\n|C-501......\r\n' >"$work/short-row.txt"
mkdir "$work/folder"

# case NAME EXIT GIST SHELL-COMMAND: runs the command (with $cli), checks the exit code and
# that standard error is the one line matching GIST (an empty GIST: nothing on stderr).
case_() {
    local name=$1 want=$2 gist=$3 command=$4 got
    bash -c "$command" 2>"$work/err" >"$work/out"
    got=$?
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$got" -ne "$want" ]; then
        failed=$((failed + 1))
        echo "FAIL: $name: exit $got, expected $want; stderr: $(head -c 300 "$work/err")"
    elif [ -z "$gist" ] && [ -s "$work/err" ]; then
        failed=$((failed + 1))
        echo "FAIL: $name: expected no message, got: $(head -c 300 "$work/err")"
    elif [ -n "$gist" ] && { [ "$lines" -ne 1 ] || ! grep -qE -- "$gist" "$work/err"; }; then
        failed=$((failed + 1))
        echo "FAIL: $name: stderr: $(head -c 300 "$work/err"), expected one line like: $gist"
    else
        passed=$((passed + 1))
    fi
}
export cli work xm

# Output errors: never success, and the cause named; a reader that leaves ends it quietly.
case_ "full disk" 1 "^ticmate-cli: standard output: No space left on device$" '"$cli" pattern "$xm" >/dev/full'
case_ "full disk, waves" 1 "standard output: No space left" '"$cli" wave --count 3 >/dev/full'
case_ "full disk, song" 1 "standard output: No space left" '"$cli" song "$xm" >/dev/full 2>"$work/song-err"; s=$?; tail -1 "$work/song-err" >&2; exit $s'
case_ "closed output" 1 "standard output: Bad file descriptor" '"$cli" palette list >&-'
case_ "closed pipe" 0 "" '"$cli" wave --count 10000 2>"$work/pipe-err" | head -c 10 >/dev/null; s=${PIPESTATUS[0]}; [ ! -s "$work/pipe-err" ] && { [ "$s" -eq 141 ] || [ "$s" -eq 1 ]; }'

# Input errors.
case_ "stdin is a folder" 1 "^ticmate-cli: <stdin>: cannot read: Is a directory$" '"$cli" pattern </'
case_ "closed stdin" 1 "<stdin>: cannot read: Bad file descriptor" '"$cli" pattern <&-'
case_ "file is a folder" 1 "folder: is a directory" '"$cli" palette import "$work/folder"'

# Limits: one clear line, never an abort; memory a small multiple of the input.
case_ "endless copy" 1 "<stdin>: larger than 16 MiB" '"$cli" pattern </dev/zero'
case_ "endless module" 1 "<stdin>: larger than 64 MiB" '"$cli" song </dev/zero'
case_ "endless palette" 1 "<stdin>: larger than 16 MiB" '"$cli" palette import - </dev/zero'
head -c 15000000 /dev/zero | tr '\0' '\n' >"$work/lines.hex"
case_ "palette memory" 0 "" '/usr/bin/time -f %M -o "$work/kib" "$cli" palette import "$work/lines.hex" 2>/dev/null; [ "$(cat "$work/kib" | tail -1)" -lt $((15000 * 4 + 65536)) ]'
{ copy 2; cat "$work/lines.hex"; } >"$work/flood.txt"
case_ "copy memory" 0 "" '/usr/bin/time -f %M -o "$work/kib" "$cli" pattern "$work/flood.txt" >/dev/null 2>&1 && [ "$(tail -1 "$work/kib")" -lt $((15000 * 4 + 65536)) ]'
case_ "song copy memory" 0 "" '/usr/bin/time -f %M -o "$work/kib" "$cli" song "$work/flood.txt" >/dev/null 2>&1 && [ "$(tail -1 "$work/kib")" -lt $((15000 * 4 + 65536)) ]'

# Copies that are not copies.
case_ "empty copy" 1 "empty.txt: empty, not an OpenMPT pattern copy" '"$cli" pattern "$work/empty.txt"'
case_ "no header" 1 "headerless.txt:1: not an OpenMPT pattern copy" '"$cli" pattern "$work/headerless.txt"'
case_ "header only" 1 "header-only.txt:2: the copy holds no rows" '"$cli" pattern "$work/header-only.txt"'
case_ "binary" 1 "binary.txt:1: not an OpenMPT pattern copy" '"$cli" pattern "$work/binary.txt"'
case_ "utf-16" 1 "utf16.txt:1: not an OpenMPT pattern copy" '"$cli" pattern "$work/utf16.txt"'
copy 2 >"$work/two.txt"
case_ "trailing blank lines" 0 "" 'two=$("$cli" pattern "$work/two.txt"); [ ${#two} -eq 14 ] && [ "$("$cli" pattern "$work/trailing.txt")" = "$two" ] && [ "$("$cli" pattern "$work/trailing.txt" --channel 1)" = "$two" ]'
case_ "64 rows" 0 "" 'out=$("$cli" pattern "$work/64.txt"); [ ${#out} -eq 386 ]'
case_ "65 rows" 1 "65.txt: the copy holds 65 rows and a TIC-80 pattern holds 64" '"$cli" pattern "$work/65.txt"'
case_ "128 rows" 1 "the copy holds 128 rows and a TIC-80 pattern holds 64" '"$cli" pattern "$work/128.txt" --cart 3'
case_ "one channel" 1 "short-row.txt:3: the row has 1 channel, fewer than 2$" '"$cli" pattern "$work/short-row.txt" --channel 2'

# Numbers: decimal only, "not a number" and "out of range" told apart.
case_ "octal-looking cart" 0 "" '"$cli" pattern "$xm" --cart 010 | grep -q "^-- 010:"'
case_ "08 is eight" 0 "" '"$cli" pattern "$xm" --cart 08 | grep -q "^-- 008:"'
case_ "hex number" 2 "--cart: '0x10' is not a number" '"$cli" pattern "$xm" --cart 0x10'
case_ "digits then letters" 2 "--cart: '3abc' is not a number" '"$cli" pattern "$xm" --cart 3abc'
case_ "cart out of range" 2 "--cart: '62' is out of range \(0 to 61\)" '"$cli" pattern "$xm" --cart 62'
case_ "negative seed" 2 "--seed: '-1' is not a number" '"$cli" wave --seed -1'
case_ "seed past 64 bits" 2 "--seed: '18446744073709551616' is out of range" '"$cli" palette random --seed 18446744073709551616'
case_ "largest seed" 0 "" '"$cli" wave --seed 18446744073709551615 | grep -qE "^[0-9a-f]{32}$"'
case_ "count with sign" 2 "--count: '\+3' is not a number" '"$cli" wave --count +3'
case_ "track out of range" 2 "--track: '9' is out of range \(0 to 7\)" '"$cli" song "$xm" --track 9'

# Palettes with no colours.
case_ "blank palette" 1 "blank.hex: the file holds no colours$" '"$cli" palette import "$work/blank.hex"'
case_ "gimp header only" 1 "header.gpl: the file holds no colours$" '"$cli" palette import "$work/header.gpl"'
case_ "jasc without colours" 1 "none.pal: the file holds no colours$" '"$cli" palette import "$work/none.pal"'
case_ "jasc without count" 1 "nocount.pal:3: expected the number of colours$" '"$cli" palette import "$work/nocount.pal"'
case_ "jasc huge count" 1 "huge.pal:3: the file declares 99999999999999999999999 colours; a TIC-80 palette has 16$" '"$cli" palette import "$work/huge.pal"'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
