#pragma once

// Replaces the program's operator new and delete. While watching, a deleted block is kept as it was
// instead of given back, so that a second delete of it is counted instead of corrupting the heap.
namespace heap_watch {

void start();
// Stops watching and gives the kept blocks back; returns how many deletes hit a block already deleted.
int stop();

} // namespace heap_watch
