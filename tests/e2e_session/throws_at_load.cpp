// A library whose initialiser runs out of memory, as Qt's own do when the process may take too little:
// loaded ahead of the program's libraries, it throws before any of them is initialised.
#include <new>

namespace {

[[gnu::constructor]] void runOutOfMemory() {
    throw std::bad_alloc();
}

} // namespace
