// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TAVRO_PLATFORM_HEAP_H_
#define TAVRO_PLATFORM_HEAP_H_

namespace tavro {

// Large blocks, once freed, go back to the system instead of staying with
// the process. The callbook's tables and the first layout of the log pane
// are freed in large blocks, and glibc would otherwise keep them: it raises
// its threshold for mapping blocks of their own each time such a block is
// freed. Called once at the program's start.
void ReturnLargeFreedBlocksToSystem();

}  // namespace tavro

#endif  // TAVRO_PLATFORM_HEAP_H_
