#ifndef VEXOBASE_CORE_VEXOTEXTCOPY_H
#define VEXOBASE_CORE_VEXOTEXTCOPY_H

// The library's objects keep copies of the names and texts they are given
// in the memory manager's blocks, released with VEXOMemoryManager::Deallocate.
//
// Internal to the library: neither installed nor exported.

// A copy of text with its terminator; null for null or empty text. Throws
// VEXOAllocException when no memory can be had.
char* VEXOCopyText(const char* text);

#endif
