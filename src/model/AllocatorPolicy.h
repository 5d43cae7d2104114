#pragma once

// How the program's memory goes back to the system. The model buffers of a project are tens
// of megabytes; with the allocator's adaptive threshold the first freed ones raise it, later
// ones come from the heap, and after a project is closed most of them stayed resident
// (about 87 MB for the largest). A fixed threshold keeps every large buffer in a mapping of
// its own that is returned when it is freed; what the heap itself frees is trimmed after a
// project is closed. Both do nothing where the C library has no such controls.

// Fixes the allocator's threshold for mapping large blocks; call at the start of main.
void g_fixAllocatorThreshold();

// Gives the heap's free pages back to the system (after a project is closed).
void g_returnFreedMemory();
