/*
 * Adjusts glibc's malloc through three mallopt calls; with any other C library the function does
 * nothing.
 */
#include "base/AllocatorSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nevo {

void applyAllocatorSettings() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

}  // namespace nevo
