#!/usr/bin/env bash
# Checks of the installed game, one case per call: install-test.sh CASE BUILD_DIR.
# The install fixture puts the build into BUILD_DIR/install-test/prefix once; every case
# works on its own copy in a fresh temporary directory, so the game runs from a prefix that
# moved after it was installed. Exit 77 means a tool the case needs is not on this machine.
set -euo pipefail
case_name=$1
build=$(realpath "$2")
installed="$build/install-test/prefix"
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || { echo "skipped: $1 is not installed" >&2; exit 77; }
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/moved"
if [ "$case_name" != install ] && [ "$case_name" != remove ] && [ "$case_name" != package ]; then
    cp -a "$installed" "$prefix"
fi

printf 'frames 3\n' >"$tmp/tiny.script"
script=$'wait 0.5\npress PlayBtn\ntouch down 540 400\nwait 0.3\ntouch move 98 0\nwait 0.5\ndump\n'

# The game's trace of a short run from BINARY, started in a directory of its own.
trace_of() {
    local dir="$tmp/run-$2"
    mkdir -p "$dir"
    (cd "$dir" && "$1" run --data-dir data --audio --screenshot last.png <<<"$script")
    [ -s "$dir/last.png" ] || fail "$1 drew no screenshot"
    [ -f "$dir/data/prefs.sqlite3" ] || fail "$1 kept no saved state in its --data-dir"
}

case "$case_name" in
install)
    rm -rf "$build/install-test"
    "$cmake" --install "$build" --prefix "$installed" >/dev/null
    ;;
remove)
    rm -rf "$build/install-test"
    ;;
relocated-prefix-plays)
    [ "$("$prefix/bin/skipstone" --version)" = "$("$build/skipstone" --version)" ] ||
        fail "--version differs from the build's"
    (cd "$tmp" && "$prefix/bin/skipstone" level 1 >installed-level.json)
    "$build/skipstone" level 1 >"$tmp/build-level.json"
    [ -s "$tmp/installed-level.json" ] || fail "level 1 printed nothing"
    cmp "$tmp/installed-level.json" "$tmp/build-level.json" || fail "level 1 differs from the build's"
    trace_of "$prefix/bin/skipstone" installed >"$tmp/installed.trace"
    trace_of "$build/skipstone" build >"$tmp/build.trace"
    grep -q '"ev":"state"' "$tmp/installed.trace" || fail "the run wrote no state record"
    cmp "$tmp/installed.trace" "$tmp/build.trace" || fail "the run's trace differs from the build's"
    ;;
binary-alone-names-missing-data)
    mkdir -p "$tmp/lone/bin"
    cp "$prefix/bin/skipstone" "$tmp/lone/bin/"
    status=0
    "$tmp/lone/bin/skipstone" level 1 >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    [ ! -s "$tmp/out" ] || fail "printed a track without data"
    grep -qF "$tmp/lone/bin/assets" "$tmp/err" || fail "does not name the build-tree place: $(cat "$tmp/err")"
    grep -qF "$tmp/lone/share/skipstone" "$tmp/err" || fail "does not name the installed place: $(cat "$tmp/err")"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "more than one line of error: $(cat "$tmp/err")"
    ;;
headless-commands-load-no-media)
    # The build says so itself; the ldd output is read whole, since with pipefail a grep -q
    # that stops early could fail ldd and hide the skip.
    ldd "$prefix/bin/skipstone" >"$tmp/ldd"
    if [ "${SKIPSTONE_SANITIZED:-0}" = 1 ] || grep -q libasan "$tmp/ldd"; then
        echo "skipped: a sanitizer build keeps the drivers loaded in every command" >&2
        exit 77
    fi
    # Neither linked nor loaded: no window, GL or sound library in the headless commands.
    media='libSDL2|libGL|libEGL|libopenal|skipstone-media'
    ! ldd "$prefix/bin/skipstone" | grep -E "$media" || fail "the binary links the media libraries"
    mkdir -p "$tmp/headless"
    for words in "--version" "--help" "level 1" "level 1 --png $tmp/headless/level.png" \
        "prefs --data-dir $tmp/headless/data list" "bot --levels 1 --data-dir $tmp/headless/data" \
        "report --levels 1 --attempts 1 --out $tmp/headless/report" \
        "run --data-dir $tmp/headless/data --script $tmp/tiny.script --trace $tmp/headless/trace"; do
        # shellcheck disable=SC2086
        LD_DEBUG=libs "$prefix/bin/skipstone" $words >/dev/null 2>"$tmp/headless/libs"
        ! grep -E "$media" "$tmp/headless/libs" || fail "'$words' loads a media library"
    done
    ;;
missing-media-module-is-one-line)
    rm "$prefix/lib/skipstone/skipstone-media.so"
    for words in "play --data-dir $tmp/data" "run --data-dir $tmp/data --audio --script $tmp/tiny.script" \
        "run --data-dir $tmp/data --audio-out $tmp/sound.wav --script $tmp/tiny.script" \
        "run --data-dir $tmp/data --screenshot $tmp/shot.png --script $tmp/tiny.script"; do
        status=0
        # shellcheck disable=SC2086
        "$prefix/bin/skipstone" $words >"$tmp/out" 2>"$tmp/err" || status=$?
        [ "$status" -eq 1 ] || fail "'$words': exit status $status, not 1"
        grep -qF "$prefix/lib/skipstone" "$tmp/err" || fail "'$words' does not name the place: $(cat "$tmp/err")"
        [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "'$words': more than one line of error: $(cat "$tmp/err")"
    done
    [ ! -e "$tmp/shot.png" ] || fail "drew a screenshot without the module"
    [ ! -e "$tmp/sound.wav" ] || fail "recorded sound without the module"
    "$prefix/bin/skipstone" run --data-dir "$tmp/data" --script "$tmp/tiny.script" >/dev/null ||
        fail "a headless run needs the module"
    ;;
icons-at-every-size)
    for size in 64 128 256 512; do
        icon="$prefix/share/icons/hicolor/${size}x${size}/apps/skipstone.png"
        [ -f "$icon" ] || fail "no icon at $icon"
        # A PNG's width and height are the big-endian words at bytes 16 and 20.
        read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
            awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
        [ "$width $height" = "$size $size" ] || fail "$icon is ${width}x$height"
    done
    ;;
desktop-entry-validates)
    entry="$prefix/share/applications/skipstone.desktop"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$prefix/bin/$exec_line" ] || fail "Exec=$exec_line is not the installed binary"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$prefix/share/icons/hicolor/512x512/apps/$icon.png" ] || fail "Icon=$icon is not installed"
    need desktop-file-validate
    desktop-file-validate "$entry"
    ;;
metainfo-validates)
    metainfo="$prefix/share/metainfo/example.skipstone.Skipstone.metainfo.xml"
    launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$metainfo")
    [ -f "$prefix/share/applications/$launchable" ] || fail "launchable $launchable is not installed"
    need appstreamcli
    appstreamcli validate --no-net "$metainfo"
    ;;
manual-page-names-every-command)
    page="$prefix/share/man/man6/skipstone.6"
    [ -f "$page" ] || fail "no manual page at $page"
    commands=$("$prefix/bin/skipstone" --help | sed -n '/^commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
    [ -n "$commands" ] || fail "found no commands in --help"
    for command in $commands; do
        grep -qE "^\.BR? $command( |$)" "$page" || fail "the manual page lacks the command $command"
    done
    ;;
package)
    need dpkg-deb
    need dpkg-shlibdeps
    "$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null
    deb=$(ls "$tmp"/package/skipstone_*.deb)
    info=$(dpkg-deb --info "$deb")
    contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
    grep -q '^ Package: skipstone$' <<<"$info" || fail "not the skipstone package: $info"
    grep -q '^ Section: games$' <<<"$info" || fail "not in games: $info"
    grep -q '^ Depends: .*libsdl2' <<<"$info" || fail "no dependencies from the libraries: $info"
    for file in ./usr/bin/skipstone ./usr/lib/skipstone/skipstone-media.so \
        ./usr/share/skipstone/content.json \
        ./usr/share/skipstone/DejaVuSans.ttf ./usr/share/skipstone/sounds/death.wav \
        ./usr/share/applications/skipstone.desktop \
        ./usr/share/icons/hicolor/64x64/apps/skipstone.png \
        ./usr/share/metainfo/example.skipstone.Skipstone.metainfo.xml \
        ./usr/share/man/man6/skipstone.6 ./usr/share/doc/skipstone/DejaVuSans-LICENSE.txt; do
        grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
    done
    ;;
*)
    fail "no case $case_name"
    ;;
esac
