#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary folder (nothing is
# installed), checks what it holds and runs the menu's end-to-end test on
# the unpacked binary.
#   check_package.sh BUILD_DIR E2E_TESTS
set -euo pipefail
build=$1 e2e=$2
fail() { echo "package check: $*" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out/deb" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/deb/zembrio_*.deb)
dpkg-deb -x "$deb" "$out/root"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package check: $(basename "$deb"), Depends: $depends"
case "$depends" in *raylib*|*glfw*) fail "raylib and GLFW must be linked in, not depended on";; esac
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"

desktop-file-validate "$out/root/usr/share/applications/zembrio.desktop" || fail "invalid desktop entry"
grep -qx 'Categories=Game;.*' "$out/root/usr/share/applications/zembrio.desktop" || fail "not in category Game"
for size in 64 256; do
  icon="$out/root/usr/share/icons/hicolor/${size}x${size}/apps/zembrio.png"
  [ -f "$icon" ] || fail "no ${size} px icon"
  # The PNG header gives width and height, big-endian, at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3*256+$4 "x" $7*256+$8 }')
  [ "$dims" = "${size}x${size}" ] || fail "icon ${size}: $dims"
done

ZEMBRIO_BINARY="$out/root/usr/bin/zembrio" "$e2e" --gtest_filter='EndToEnd.MenuShowsTheSavedBalanceAndEscEndsTheProgram'
