# Sourced by the tools that build artefacts, with root set to the source folder: every date the build
# writes (file times in the package, libjpeg's build stamp) is the last commit's, so that the same
# commit builds the same bytes. A copy made by git archive has no history, but each of its files
# carries that time. A SOURCE_DATE_EPOCH already set is kept.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(stat -c %Y "$root/CMakeLists.txt")
    fi
fi
export SOURCE_DATE_EPOCH
