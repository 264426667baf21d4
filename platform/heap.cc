// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/heap.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavro {

void ReturnLargeFreedBlocksToSystem() {
#if defined(__GLIBC__)
  // Setting the threshold fixes it at glibc's own starting value.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace tavro
