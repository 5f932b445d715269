#!/bin/bash
# tools/prove-package.sh: proves the Debian package on clean machines, from the committed HEAD. One
# brand-new Debian 12 builds it (tools/package-deb.sh); another installs it with apt alone and starts
# quorvane from PATH and from its desktop entry (tools/lib/prove-installed.sh). Each machine is a fresh
# chroot made by ../shared/tools/fresh-debian.sh, so this needs root and Debian's mirror. Prints what
# each machine said and how long it took; the package it built is left in dist/proved/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
fresh=$root/../shared/tools/fresh-debian.sh
[ -x "$fresh" ] || { echo "no $fresh: the clean machines come from the shared tools" >&2; exit 1; }
cd "$root" # fresh-debian.sh copies the committed HEAD of the folder it is run in
out=$root/dist/proved
mkdir -p "$out"
rm -f "$out"/*.deb

echo "== Building the package on a brand-new Debian 12"
SECONDS=0
"$fresh" 'bash tools/package-deb.sh >&2 && cat dist/quorvane_*_amd64.deb' >"$out/built.deb"
name=$(dpkg-deb -f "$out/built.deb" Package)_$(dpkg-deb -f "$out/built.deb" Version)_amd64.deb
mv "$out/built.deb" "$out/$name"
echo "== Built $name ($(stat -c %s "$out/$name") bytes) in ${SECONDS} s"

echo "== Installing it with apt on another brand-new Debian 12 and starting it there"
SECONDS=0
"$fresh" "mkdir -p dist && cat >dist/$name && bash tools/lib/prove-installed.sh dist/$name" <"$out/$name"
echo "== Installed and started in ${SECONDS} s"
