#!/bin/bash
# tools/prove-reproducible.sh: proves that the committed HEAD builds the same Debian package and the same
# Windows executable bit for bit, wherever and whenever it is built. It clones HEAD twice, into folders
# of different paths, builds each clone with tools/package-deb.sh and tools/build-win32.sh one after
# the other (so at different times, with the second clone's files dated later as well) and without the
# compiler cache, then compares the checksums. Prints both sets; exits 1 when any artefact differs.
# The clones are left in build-reproducible/ when they differ, for a look, and removed when they agree.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build-reproducible
commit=$(git -C "$root" rev-parse HEAD)
# Every compiler call really compiles: a cached object would prove nothing about the compiler.
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER SOURCE_DATE_EPOCH

# build CLONE: the package and the executable of one clone, and their checksums in CLONE.sha256.
build() {
    local clone=$1
    git clone -q --no-hardlinks "$root" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    # Files written later than the first clone's, so that no file time can slip through unnoticed.
    find "$clone" -path "$clone/.git" -prune -o -type f -exec touch {} +
    echo "== Building $commit in $clone ($(date -u +%H:%M:%S))"
    (cd "$clone" && bash tools/package-deb.sh >"$clone.log" 2>&1 && bash tools/build-win32.sh >>"$clone.log" 2>&1) ||
        { echo "the build in $clone failed: see $clone.log" >&2; exit 1; }
    (cd "$clone" && sha256sum dist/quorvane_*_amd64.deb build-win32/quorvane.exe) >"$clone.sha256"
    cat "$clone.sha256"
}

rm -rf "$work"
mkdir -p "$work"
first=$work/one
second=$work/a-second-clone-at-a-longer-path
build "$first"
build "$second"

if cmp -s "$first.sha256" "$second.sha256"; then
    echo "Reproducible: both clones built the same package and executable"
    rm -rf "$work"
    exit 0
fi
echo "NOT reproducible: the artefacts differ (the clones are kept in $work)" >&2
diff "$first.sha256" "$second.sha256" >&2 || true
exit 1
