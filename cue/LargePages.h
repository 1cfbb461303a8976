// Memory of many megabytes that is filled once, from end to end.
#pragma once

#include <cstddef>

// Asks the system to back the pages of [start, start + bytes) with large pages (2 MiB on x86-64) as they are first
// written: filling fresh memory otherwise costs one page fault per 4 KiB, which under a hypervisor takes microseconds
// each and made up most of the time of loading a large script. Only advice: nothing changes where the system has
// none to take (a block below a few megabytes is left alone), and memory never written is still not taken.
void AdviseLargePages(void* start, std::size_t bytes);
