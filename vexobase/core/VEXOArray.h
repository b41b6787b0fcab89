#ifndef VEXOBASE_CORE_VEXOARRAY_H
#define VEXOBASE_CORE_VEXOARRAY_H

#include <cstdint>

#include <vexobase/core/VEXOAtomicCounter.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// The untyped, reference-counted storage under every growable sequence of
// the library. These functions move bytes only: they never construct,
// assign or destroy an element (VEXODynamicArray does that).
//
// A header is shared by every owner that took a reference through
// vexoArrayCopy; growth replaces the data block inside the header and never
// the header itself, so all owners see every change. Only the reference
// count is atomic: concurrent changes to one storage need an outside lock.
//
// A null header stands for a missing array: every function accepts it and
// reports failure (0), null or an empty count. Functions that return int
// give 1 for success and 0 for failure. Negative indices are refused with 0.
//
// Growth rule, when a function grows on its own: the new capacity is the old
// one times VEXOARRAY_SIZE_GROW_FACTOR plus 1, in double precision, truncated
// (1 -> 2 -> 4 -> 7 -> 11 -> 17). Newly allocated bytes are zero; slots at
// count and beyond keep whatever they last held. Allocation failure throws
// VEXOAllocException and leaves the array as it was.

inline constexpr float VEXOARRAY_SIZE_GROW_FACTOR = 1.5f;

// One per storage block. Headers and data blocks come from
// VEXOMemoryManager.
struct VEXOBASE_API VEXOArrayHeader : public VEXOAllocated {
  std::int32_t capacity;        // element slots in the data block
  std::int32_t count;           // slots in use, 0 <= count <= capacity
  std::int32_t elementSize;     // bytes per element, fixed at allocation
  VEXOAtomicCounter references; // owners of this header
  void* data;                   // capacity x elementSize bytes
};

// Called by vexoArrayFree just before it releases the storage of the last
// reference, so that a typed owner can destroy its elements. The base does
// nothing. The destructor is virtual so that arrays, and classes built on
// them, can be deleted through any base pointer.
class VEXOBASE_API VEXOArrayFreeCallback : public VEXOAllocated {
public:
  virtual void Callback() {}
  virtual ~VEXOArrayFreeCallback() = default;
};

// Null when either argument is 0 or negative; otherwise a header with one
// reference, count 0 and a zero-filled data block.
VEXOBASE_API VEXOArrayHeader* vexoArrayAllocate(int capacity, int elementSize);
// One more reference to the same header (null gives null); no bytes move.
VEXOBASE_API VEXOArrayHeader* vexoArrayCopy(VEXOArrayHeader* header);
// Drops one reference. The last one calls callback->Callback() (when a
// callback is given), releases the storage and nulls the caller's pointer;
// otherwise the caller's pointer stays as it was.
VEXOBASE_API void vexoArrayFree(VEXOArrayHeader*& header, VEXOArrayFreeCallback* callback = nullptr);
VEXOBASE_API int vexoArrayCheck(VEXOArrayHeader*& header);
VEXOBASE_API int vexoArrayCount(const VEXOArrayHeader* header);
VEXOBASE_API int vexoArrayClear(VEXOArrayHeader*& header);
// Grows when full, then counts one more slot; the caller writes the new last
// slot (the element pointer is not read).
VEXOBASE_API int vexoArrayAdd(VEXOArrayHeader*& header, const void* element);
// For index <= count: grows when count + 1 >= capacity and shifts slots
// index.. up by one; slot index still holds the old bytes and the caller
// writes it. For index > count: grows when full and counts one more slot,
// moving nothing. The element pointer is not read.
VEXOBASE_API int vexoArrayInsertAt(VEXOArrayHeader*& header, int index, const void* element);
// Copies elementSize bytes into slot index when index < count.
VEXOBASE_API int vexoArraySetAt(VEXOArrayHeader*& header, int index, const void* element);
// Shifts slots index+1.. down by one when index < count.
VEXOBASE_API int vexoArrayRemoveAt(VEXOArrayHeader*& header, int index);
// Copies the source's elements behind the destination's (0 when either is
// null or their element sizes differ).
VEXOBASE_API int vexoArrayAppend(VEXOArrayHeader*& destination, const VEXOArrayHeader* source);
// Grows once by the growth rule.
VEXOBASE_API int vexoArrayRealloc(VEXOArrayHeader*& header);
// Replaces the data block by a zero-filled one of newCapacity slots that
// keeps the old contents. The library only grows; a smaller capacity keeps
// what fits and clips the count to it.
VEXOBASE_API int vexoArrayReallocSize(VEXOArrayHeader*& header, int newCapacity);

#endif
