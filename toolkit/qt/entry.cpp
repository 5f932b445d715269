#include "toolkit/entry.h"
#include "toolkit/qt/diagnostics.h"

namespace {

// Runs before the initialisers of every library the program loads: Qt's own allocate, and where the
// memory the process may take is too little for them, their std::bad_alloc would otherwise end the
// process with an abort and a core file instead of the program's own words.
void beforeLibraries(int /*argc*/, char** /*argv*/, char** /*envp*/) {
    toolkit::qt::endInOwnWordsOnTermination();
}

[[gnu::used, gnu::section(".preinit_array")]] constexpr void (*kBeforeLibraries)(int, char**,
                                                                                 char**) = beforeLibraries;

} // namespace

int main(int /*argc*/, char** argv) {
    return toolkit::programMain(argv[0]);
}
