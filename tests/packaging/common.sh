# What the packaging tests share; source it (bash) with the arguments BUILD_DIR APP_ID VERSION.
set -eu
QV_BUILD=${1:?usage: TEST.sh BUILD_DIR APP_ID VERSION}
QV_APP_ID=${2:?usage: TEST.sh BUILD_DIR APP_ID VERSION}
QV_VERSION=${3:?usage: TEST.sh BUILD_DIR APP_ID VERSION}
QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# A folder of the test's own, removed when the test passes and kept, for a look, when it fails.
QV_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-packaging.XXXXXX")
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$QV_WORK"; else echo "the test files are kept in $QV_WORK" >&2; fi' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_eq() { [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"; }

# Every file an installation holds, below its prefix /usr.
expected_files() {
    cat <<FILES
usr/bin/quorvane
usr/share/applications/$QV_APP_ID.desktop
usr/share/doc/quorvane/changelog.gz
usr/share/doc/quorvane/copyright
usr/share/icons/hicolor/32x32/apps/$QV_APP_ID.png
usr/share/man/man1/quorvane.1.gz
usr/share/metainfo/$QV_APP_ID.metainfo.xml
FILES
}
