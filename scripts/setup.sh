#!/usr/bin/env bash
# Installs what building and testing the game needs and builds raylib into a
# project-local prefix. Safe to run again: it only does what is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
prefix="$deps/prefix"

# Debian 12 packages: the toolchain, the X11 and GL headers raylib and GLFW
# build against, Mesa's software GL, the test tools, and the Debian packaging tools.
packages=(
  g++ clang libclang-rt-14-dev cmake make pkg-config
  libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev
  libgl-dev libgl1-mesa-dri
  libgtest-dev xvfb xdotool x11-utils strace
  dpkg-dev desktop-file-utils
)

# Pinned fallbacks for when the suites have moved on and no longer offer files.
RAYLIB_PIN=raylib_6.0+ds.orig.tar.gz
RAYLIB_PIN_SHA256=48063be6305afd417a7f44fc588b2f266354cb30c0073ba8fb503d5a0429688e
GLFW_PIN=glfw3_3.4.orig.tar.gz
GLFW_PIN_SHA256=c038d34200234d071fae9345bc455e4a8f2f544ab60150765d7704e08f3dac01

say() { printf 'setup: %s\n' "$*" >&2; }

InstallPackages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    say "missing Debian packages; run this once, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The Debian mirror this machine already uses, from its own apt configuration.
FindMirror() {
  apt-get indextargets --format '$(ORIGIN)|$(CODENAME)|$(REPO_URI)' 2>/dev/null |
    awk -F'|' '$1 == "Debian" && $2 !~ /-/ { print $3; exit }'
}

# apt-get with a private state, so the machine's own sources and lists stay untouched.
PrivateApt() {
  local state="$deps/apt"
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources" \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" \
    -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}

FetchSources() {
  local mirror=$1 dl="$deps/download"
  mkdir -p "$deps/apt/sources" "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$dl"
  cat >"$deps/apt/sources/src.sources" <<SRC
Types: deb-src
URIs: $mirror
Suites: sid trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  rm -f "$dl"/*
  if PrivateApt update >/dev/null 2>&1 &&
     (cd "$dl" && PrivateApt source --download-only raylib/sid glfw3/trixie >/dev/null 2>&1) &&
     AtLeast 5.5 "$(SourceVersion raylib)" && AtLeast 3.4 "$(SourceVersion glfw3)"; then
    return 0
  fi
  say "the suites offer no usable sources now; using the pinned versions"
  rm -f "$dl"/*
  local helper=(/usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file)
  "${helper[@]}" "${mirror%/}/pool/main/r/raylib/$RAYLIB_PIN" "$dl/$RAYLIB_PIN" "SHA256:$RAYLIB_PIN_SHA256" >/dev/null
  "${helper[@]}" "${mirror%/}/pool/main/g/glfw3/$GLFW_PIN" "$dl/$GLFW_PIN" "SHA256:$GLFW_PIN_SHA256" >/dev/null
}

# The upstream version in NAME's downloaded .orig tarball, e.g. 6.0 for raylib_6.0+ds.orig.tar.gz.
SourceVersion() {
  local file
  file=$(basename "$(ls "$deps/download/$1"_*.orig.tar.* 2>/dev/null | head -n 1)")
  file=${file#"$1"_}
  echo "${file%%[+~.]orig*}" | sed 's/+.*//'
}

# True when version $2 is $1 or newer.
AtLeast() {
  [ -n "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | head -n 1)" = "$1" ]
}

# Unpacks NAME's .orig tarball into a fresh folder and prints that folder.
Unpack() {
  local tarball dir
  tarball=$(ls "$deps/download/$1"_*.orig.tar.* | head -n 1)
  dir="$deps/src/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

RaylibVersionOk() {
  AtLeast 5.5 "$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")/\1/p' "$prefix"/lib/cmake/raylib/raylib-config-version.cmake 2>/dev/null)"
}

BuildRaylib() {
  [ -f "$deps/raylib.done" ] && return 0
  local mirror jobs glfw raylib
  mirror=$(FindMirror)
  [ -n "$mirror" ] || { say "no Debian mirror found in the apt configuration"; exit 1; }
  FetchSources "$mirror"
  jobs=$(nproc)
  rm -rf "$prefix" "$deps/build"
  glfw=$(Unpack glfw3)
  say "building GLFW"
  cmake -S "$glfw" -B "$deps/build/glfw" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF -DGLFW_BUILD_WAYLAND=OFF \
    -DGLFW_BUILD_X11=ON -DGLFW_BUILD_DOCS=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$deps/build/glfw" -j "$jobs" >/dev/null
  cmake --install "$deps/build/glfw" >/dev/null
  raylib=$(Unpack raylib)
  say "building raylib"
  cmake -S "$raylib" -B "$deps/build/raylib" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF \
    -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF -DPLATFORM=Desktop >/dev/null
  cmake --build "$deps/build/raylib" -j "$jobs" >/dev/null
  cmake --install "$deps/build/raylib" >/dev/null
  RaylibVersionOk || { say "the raylib built is older than 5.5"; exit 1; }
  touch "$deps/raylib.done"
}

InstallPackages
# A raylib the system already has is used as it is.
if ! pkg-config --atleast-version=5.5 raylib 2>/dev/null; then
  BuildRaylib
fi
