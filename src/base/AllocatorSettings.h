#pragma once

namespace nevo {

// Sets the C library allocator as the application runs it (glibc; elsewhere nothing). Call once,
// first thing in main, before any helper thread starts:
// - blocks of up to 32 MiB come from the heap, and freed memory stays there up to 512 MiB: viewer
//   windows are many-megabyte sample arrays made and dropped page after page, and with glibc's
//   defaults each one is a fresh mapping the kernel zero-fills and takes back at once, which costs
//   more than reading the samples;
// - heaps grow 64 MiB at a time: a helper thread's heap otherwise grows by the few pages each
//   allocation lacks, and every growth takes the process's address-space lock for writing, so
//   helper threads allocating side by side (a batch plan's definitions) wait on each other's
//   page faults. Only the pages written take memory.
void applyAllocatorSettings();

}  // namespace nevo
