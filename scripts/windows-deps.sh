#!/usr/bin/env bash
# Provides the libraries kandrel.exe needs for Windows, built with MinGW-w64 from Debian's sources
# into a cache outside the build tree, each only when it is missing:
#   Qt 6.4.2 (Core, Gui, Widgets, the Windows platform and style plugins, GIF/ICO/JPEG), shared;
#   libqrencode, shared;
#   libtiff, shared, with the codecs that need no other library (none, LZW, PackBits, CCITT) and
#   Deflate, with Debian's zlib for MinGW-w64 linked in;
#   Qt's TIFF plugin (from Qt's image formats module) against that Qt and libtiff.
# Qt comes from a ready copy of exactly this build when one is at hand (qt-6.4.2-mingw64-shared.tar.xz
# in $KANDREL_QT_SEED, or in a folder shared/qt-mingw/ beside the repository's folder or beside any
# folder above it, or above the local repository it was cloned from, checked against the SHA256SUMS beside it); otherwise it is built here, which takes
# 35-45 minutes on two cores.
#
# Progress goes to standard error; standard output gets four lines: the folders of Qt, libqrencode,
# libtiff and the TIFF plugin. The cache is ${KANDREL_CACHE:-$HOME/.cache/kandrel}.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
cache=${KANDREL_CACHE:-$HOME/.cache/kandrel}
jobs=${KANDREL_BUILD_JOBS:-$(nproc)}
toolchain=$repository/cmake/mingw-w64-x86_64.cmake

say() { echo "windows-deps: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

# What Kandrel does not use is left out; pen tablets need Debian's missing wintab sources. The
# folder's name carries a hash of these options, so a changed line builds a Qt of its own.
qt_version=6.4.2
qt_options=(
  -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr
  -release -shared -nomake tests -nomake examples -no-opengl -no-dbus -no-feature-vulkan
  -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
  -- -DCMAKE_SYSTEM_NAME=Windows -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres
)
qt_options_hash=$(printf '%s\n' "${qt_options[@]}" | sha256sum | cut -c1-8)
# The ready copy was configured with exactly the options above.
qt_seed_options_hash=a7b33f30
qt_seed_name=qt-$qt_version-mingw64-shared.tar.xz
qt_folder=$cache/qt-$qt_version-mingw64-$qt_options_hash

qrencode_version=4.1.1
qrencode_folder=$cache/qrencode-$qrencode_version-mingw64

tiff_version=4.5.0
tiff_folder=$cache/tiff-$tiff_version-deflate-mingw64
mingw_root=/usr/x86_64-w64-mingw32
tiff_plugin_folder=$cache/qt-tiff-plugin-$qt_version-mingw64-$qt_options_hash

# A folder counts once everything is in it.
complete() { [ -f "$1/.complete" ]; }

# Debian's source packages need a deb-src entry for the suites the machine uses.
ensure_debian_sources() {
  [ -n "$(apt-cache showsrc qt6-base 2>/dev/null)" ] && return 0
  say "adding Debian's source packages (deb-src) to apt's sources"
  cat >/etc/apt/sources.list.d/kandrel-deb-src.sources <<'EOF'
# Debian's sources, for the Windows build of Kandrel's libraries (scripts/windows-deps.sh)
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq
}

# fetch_source PACKAGE FOLDER: Debian's source of PACKAGE unpacked below FOLDER, with Debian's
# patches where the mirror has them, else the upstream tarball Debian ships (checked by apt).
# The unpacked source is FOLDER's only folder.
fetch_source() {
  local package=$1 folder=$2
  rm -rf "$folder"
  mkdir -p "$folder"
  say "fetching Debian's source of $package"
  (cd "$folder" && apt-get source --download-only "$package" >&2) || true
  local orig
  orig=$(find "$folder" -maxdepth 1 -name '*.orig.tar.*' | head -n 1)
  [ -n "$orig" ] || fail "could not fetch the source of $package"
  if [ -n "$(find "$folder" -maxdepth 1 -name '*.debian.tar.*')" ]; then
    (cd "$folder" && dpkg-source --no-check -x ./*.dsc >&2)
  else
    say "Debian's packaging of $package is not on the mirror; using the upstream tarball alone"
    tar -xf "$orig" -C "$folder"
  fi
}

unpacked_folder() { find "$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

# $KANDREL_QT_SEED, then shared/qt-mingw beside the repository's folder and beside each folder
# above it, nearest first; then the same from the folder of the repository this one was cloned
# from, where that is a folder on this machine (a fresh clone in a temporary folder).
seed_candidates() {
  [ -n "${KANDREL_QT_SEED:-}" ] && echo "$KANDREL_QT_SEED"
  local origin
  origin=$(git -C "$repository" config --get remote.origin.url 2>/dev/null || true)
  for start in "$repository" "$origin"; do
    [ -d "$start" ] || continue
    local above
    above=$(cd "$start" && pwd)
    while [ "$above" != / ]; do
      above=$(dirname "$above")
      echo "${above%/}/shared/qt-mingw"
    done
  done
}

seed_folder() {
  local folder
  while read -r folder; do
    [ -n "$folder" ] && [ -f "$folder/$qt_seed_name" ] && [ -f "$folder/SHA256SUMS" ] || continue
    if (cd "$folder" && grep " $qt_seed_name\$" SHA256SUMS | sha256sum --check --status); then
      echo "$folder"
      return 0
    fi
    say "$folder/$qt_seed_name does not match its SHA256SUMS; not used"
  done < <(seed_candidates)
  return 1
}

qt_from_seed() {
  local seed=$1
  say "Qt $qt_version for Windows from the ready copy in $seed"
  rm -rf "$qt_folder"
  mkdir -p "$qt_folder"
  tar -xJf "$seed/$qt_seed_name" -C "$qt_folder" --strip-components=1
  cp -r "$seed/LICENSES" "$qt_folder/LICENSES"
}

qt_from_source() {
  local work=$cache/work/qt-$qt_options_hash
  say "building Qt $qt_version for Windows from Debian's source into $qt_folder"
  say "this takes 35-45 minutes on two cores; it is done once per cache"
  ensure_debian_sources
  fetch_source qt6-base "$work"
  local source
  source=$(unpacked_folder "$work")
  mkdir -p "$work/build"
  rm -rf "$qt_folder"
  (cd "$work/build" && "$source/configure" -prefix "$qt_folder" "${qt_options[@]}" >&2)
  # Ninja shows every step as [done/total].
  cmake --build "$work/build" --parallel "$jobs" >&2
  cmake --install "$work/build" >&2
  cp -r "$source/LICENSES" "$qt_folder/LICENSES"
  rm -rf "$work"
  rmdir "$cache/work" 2>/dev/null || true
}

# cmake_library_from_source PACKAGE FOLDER [CMAKE OPTIONS...]: Debian's source of PACKAGE built
# with its own CMake for Windows, shared, and installed into FOLDER. The unpacked source stays in
# $library_source for the licence texts until clean_work.
cmake_library_from_source() {
  local package=$1 folder=$2
  shift 2
  local work=$cache/work/$package
  ensure_debian_sources
  fetch_source "$package" "$work"
  library_source=$(unpacked_folder "$work")
  rm -rf "$folder"
  cmake -S "$library_source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$folder" -DBUILD_SHARED_LIBS=ON "$@" >&2
  cmake --build "$work/build" --parallel "$jobs" >&2
  cmake --install "$work/build" >&2
  mkdir -p "$folder/LICENSES"
}

clean_work() {
  rm -rf "$cache/work/$1"
  rmdir "$cache/work" 2>/dev/null || true
}

qrencode_from_source() {
  say "building libqrencode $qrencode_version for Windows from Debian's source"
  cmake_library_from_source qrencode "$qrencode_folder" -DWITH_TOOLS=NO -DWITH_TESTS=NO
  cp "$library_source/COPYING" "$qrencode_folder/LICENSES/LGPL-2.1-or-later.txt"
  clean_work qrencode
}

# Only the library: no tools, tests or documents. Of the codecs that need another library only
# Deflate, which image editors often save with; zlib is linked in, so no other DLL comes along.
tiff_from_source() {
  say "building libtiff $tiff_version for Windows from Debian's source"
  cmake_library_from_source tiff "$tiff_folder" -Dtiff-tools=OFF -Dtiff-tests=OFF \
    -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF -Dzlib=ON -DZLIB_LIBRARY="$mingw_root/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$mingw_root/include" -Dlibdeflate=OFF -Dpixarlog=OFF \
    -Djpeg=OFF -Dold-jpeg=OFF -Djpeg12=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF
  cp "$library_source/LICENSE.md" "$tiff_folder/LICENSES/libtiff.md"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$tiff_folder/LICENSES/zlib.txt"
  cp "$library_source/debian/copyright" "$tiff_folder/LICENSES/copyright.txt" 2>/dev/null || true
  clean_work tiff
}

# Qt's image formats module, of which only the TIFF plugin is built.
tiff_plugin_from_source() {
  local work=$cache/work/qt6-imageformats
  say "building Qt's TIFF plugin for Windows from Debian's source of Qt's image formats"
  ensure_debian_sources
  fetch_source qt6-imageformats "$work"
  local source
  source=$(unpacked_folder "$work")
  rm -rf "$tiff_plugin_folder"
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_folder/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DTIFF_INCLUDE_DIR="$tiff_folder/include" \
    -DTIFF_LIBRARY="$tiff_folder/lib/libtiff.dll.a" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DFEATURE_tiff=ON -DFEATURE_system_tiff=ON -DFEATURE_webp=OFF \
    -DFEATURE_jasper=OFF -DFEATURE_mng=OFF >&2
  cmake --build "$work/build" --parallel "$jobs" --target QTiffPlugin >&2
  mkdir -p "$tiff_plugin_folder/imageformats" "$tiff_plugin_folder/LICENSES"
  cp "$work/build/plugins/imageformats/qtiff.dll" "$tiff_plugin_folder/imageformats/"
  cp -r "$source/LICENSES/." "$tiff_plugin_folder/LICENSES/"
  clean_work qt6-imageformats
}

mkdir -p "$cache"
if complete "$qt_folder"; then
  say "Qt $qt_version for Windows: $qt_folder"
else
  if [ "$qt_options_hash" = "$qt_seed_options_hash" ] && seed=$(seed_folder); then
    qt_from_seed "$seed"
  else
    qt_from_source
  fi
  touch "$qt_folder/.complete"
fi
if complete "$qrencode_folder"; then
  say "libqrencode for Windows: $qrencode_folder"
else
  qrencode_from_source
  touch "$qrencode_folder/.complete"
fi
if complete "$tiff_folder"; then
  say "libtiff for Windows: $tiff_folder"
else
  tiff_from_source
  touch "$tiff_folder/.complete"
fi
if complete "$tiff_plugin_folder"; then
  say "Qt's TIFF plugin for Windows: $tiff_plugin_folder"
else
  tiff_plugin_from_source
  touch "$tiff_plugin_folder/.complete"
fi
echo "$qt_folder"
echo "$qrencode_folder"
echo "$tiff_folder"
echo "$tiff_plugin_folder"
