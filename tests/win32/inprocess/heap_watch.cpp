/*
 * Replaces global new and delete with malloc and free. Between start and stop, each deleted block
 * is held in a fixed table instead of being freed, so its address cannot be handed out again. A
 * later delete of that same address is then counted as a double delete. One spin lock guards the
 * table, the flag and the counters.
 */
#include "heap_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr int MaxKept = 1 << 16;

std::atomic_flag s_lock = ATOMIC_FLAG_INIT;
bool s_watching = false;
void* s_kept[MaxKept];
int s_keptCount = 0;
int s_doubleDeletes = 0;

class Lock {
public:
    Lock() {
        while (s_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { s_lock.clear(std::memory_order_release); }
};

bool alreadyKept(void* block) {
    for (int i = 0; i < s_keptCount; ++i)
        if (s_kept[i] == block)
            return true;
    return false;
}

} // namespace

namespace heap_watch {

void start() {
    Lock lock;
    s_watching = true;
    s_doubleDeletes = 0;
}

int stop() {
    Lock lock;
    s_watching = false;
    for (int i = 0; i < s_keptCount; ++i)
        std::free(s_kept[i]);
    s_keptCount = 0;
    return s_doubleDeletes;
}

} // namespace heap_watch

void* operator new(std::size_t size) {
    // A zero-byte request asks for one byte, so each new returns a distinct non-null block.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    if (block == nullptr)
        return;
    {
        Lock lock;
        if (s_watching) {
            if (alreadyKept(block)) {
                ++s_doubleDeletes;
                return;
            }
            // Once the table holds 65536 blocks, further deletes are freed and go unchecked.
            if (s_keptCount < MaxKept) {
                s_kept[s_keptCount++] = block;
                return;
            }
        }
    }
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}
