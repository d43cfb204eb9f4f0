#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` of the build in BUILD_DIR makes quillet_*.deb whose control
# data names the libraries the programs need by their Debian package names, and whose files,
# unpacked into a scratch root (never installed on this system), run from PATH.
#   package_check.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg-query; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/out/quillet_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single quillet_*.deb: ${debs[*]}"
deb=${debs[0]}
echo "== $(basename "$deb")"

[ "$(dpkg-deb --field "$deb" Package)" = quillet ] || fail "the package is not named quillet"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libsoundtouch1 libsndfile1 libsamplerate0 libc6; do
  [[ ", $depends," =~ [\ ,]$library[\ ,] ]] || fail "Depends lacks $library"
done
# Every dependency is a real package of this system's release (they are all installed here,
# since the build links them).
for name in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  dpkg-query -W "$name" > /dev/null 2>&1 || fail "Depends names $name, which is no installed package"
done

# Everything lands under /usr; nothing else is in the package.
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -v '^\./$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/quillet usr/bin/quillet-tool usr/share/applications/quillet.desktop \
            usr/share/mime/packages/quillet.xml usr/share/icons/hicolor/48x48/apps/quillet.png \
            usr/share/man/man1/quillet.1.gz usr/share/man/man1/quillet-tool.1.gz; do
  [ -f "$scratch/root/$file" ] || fail "$file is not in the package"
done
[ -x "$scratch/root/usr/bin/quillet" ] || fail "quillet is not executable"

export PATH="$scratch/root/usr/bin:$PATH"
[ "$(command -v quillet)" = "$scratch/root/usr/bin/quillet" ] || fail "quillet is not found on PATH"
version=$(quillet --version) || fail "quillet --version failed"
[[ $version =~ ^quillet\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "quillet --version said: $version"
tool_version=$(quillet-tool --version) || fail "quillet-tool --version failed"
echo "$version / $tool_version"
# apt accepts the file as a package it could install here (a simulation: nothing changes).
if command -v apt-get > /dev/null; then
  apt-get install --simulate --no-install-recommends "$deb" > "$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log"; fail "apt-get would not install the package"; }
  grep -q "^Inst quillet " "$scratch/apt.log" || { cat "$scratch/apt.log"; fail "apt-get would not install quillet"; }
fi
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/quillet.desktop" ||
    fail "desktop-file-validate refused the packaged entry"
fi
echo "1 passed, 0 failed"
