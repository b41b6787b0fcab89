/*
 * Keeps element bytes in a counted header whose data block can be replaced while the header's own
 * address stays put. Every change of capacity after allocation goes through resizeBlock, and
 * functions that grow on their own take the new size from grownCapacity. Arguments are checked
 * before anything is touched, so a call that returns 0 has changed nothing.
 */
#include <vexobase/core/VEXOArray.h>

#include <climits>
#include <cstring>

#include <vexobase/core/VEXOException.h>

namespace {

// Both factors are widened before the multiplication, so the product is not computed in int.
// Callers must pass non-negative values.
std::size_t bytesFor(int capacity, int elementSize) {
  return static_cast<std::size_t>(capacity) * static_cast<std::size_t>(elementSize);
}

char* slotOf(const VEXOArrayHeader& header, int index) {
  return static_cast<char*>(header.data) + bytesFor(index, header.elementSize);
}

// The growth rule: capacity x 1.5 + 1 in double precision, truncated. A
// capacity that int cannot hold is as good as an exhausted heap.
int grownCapacity(int capacity) {
  // The + 1 lets a capacity of 0 grow to 1; a capacity of 7 gives 11.5, truncated to 11.
  const double grown = static_cast<double>(capacity) * static_cast<double>(VEXOARRAY_SIZE_GROW_FACTOR) + 1.0;
  if (grown > static_cast<double>(INT_MAX))
    throw VEXOAllocException();
  return static_cast<int>(grown);
}

// Resizes the data block to newCapacity slots, keeping the old bytes that
// fit and zero-filling the rest. Resizing in place (realloc) lets large
// blocks grow without copying; a failure leaves the array as it was.
void resizeBlock(VEXOArrayHeader& header, int newCapacity) {
  const std::size_t newBytes = bytesFor(newCapacity, header.elementSize);
  const std::size_t oldBytes = bytesFor(header.capacity, header.elementSize);
  // The header is written only after the null check, so a throw leaves its pointer, capacity and
  // count unchanged.
  void* data = VEXOMemoryManager::Reallocate(header.data, oldBytes, newBytes);
  if (data == nullptr)
    throw VEXOAllocException();
  if (newBytes > oldBytes)
    std::memset(static_cast<char*>(data) + oldBytes, 0, newBytes - oldBytes);
  header.data = data;
  header.capacity = newCapacity;
  // Shrinking must clip the count as well, or later calls would address slots beyond the block.
  if (header.count > newCapacity)
    header.count = newCapacity;
}

void grow(VEXOArrayHeader& header) { resizeBlock(header, grownCapacity(header.capacity)); }

} // namespace

VEXOArrayHeader* vexoArrayAllocate(int capacity, int elementSize) {
  if (capacity <= 0 || elementSize <= 0)
    return nullptr;
  VEXOArrayHeader* header = new VEXOArrayHeader;
  const std::size_t bytes = bytesFor(capacity, elementSize);
  header->data = VEXOMemoryManager::Allocate(bytes);
  if (header->data == nullptr) {
    // No caller has seen the header yet, so it must be deleted here or the throw would leak it.
    delete header;
    throw VEXOAllocException();
  }
  std::memset(header->data, 0, bytes);
  header->capacity = capacity;
  header->count = 0;
  header->elementSize = elementSize;
  header->references.AtomicIncrement();
  return header;
}

VEXOArrayHeader* vexoArrayCopy(VEXOArrayHeader* header) {
  if (header != nullptr)
    header->references.AtomicIncrement();
  return header;
}

void vexoArrayFree(VEXOArrayHeader*& header, VEXOArrayFreeCallback* callback) {
  // Only the owner whose decrement reaches 0 goes on, so the storage is released once even when
  // several threads drop references together.
  if (header == nullptr || header->references.AtomicDecrement() != 0)
    return;
  if (callback != nullptr)
    callback->Callback();
  VEXOMemoryManager::Deallocate(header->data);
  delete header;
  header = nullptr;
}

int vexoArrayCheck(VEXOArrayHeader*& header) { return header != nullptr ? 1 : 0; }

int vexoArrayCount(const VEXOArrayHeader* header) { return header != nullptr ? header->count : 0; }

int vexoArrayClear(VEXOArrayHeader*& header) {
  if (header == nullptr)
    return 0;
  // Capacity and bytes stay, so refilling allocates nothing until the block is full again.
  header->count = 0;
  return 1;
}

int vexoArrayAdd(VEXOArrayHeader*& header, const void* /*element*/) {
  if (header == nullptr)
    return 0;
  if (header->count >= header->capacity)
    grow(*header);
  ++header->count;
  return 1;
}

int vexoArrayInsertAt(VEXOArrayHeader*& header, int index, const void* /*element*/) {
  if (header == nullptr || index < 0)
    return 0;
  if (index <= header->count) {
    // Grows one step early: a full block after the insert is grown now.
    if (header->count + 1 >= header->capacity)
      grow(*header);
    // The ranges overlap, hence memmove. With count 3 and index 1, slots 1 and 2 move to 2 and 3;
    // an index equal to count moves nothing.
    std::memmove(slotOf(*header, index + 1), slotOf(*header, index),
                 bytesFor(header->count - index, header->elementSize));
  } else if (header->count >= header->capacity) {
    grow(*header);
  }
  ++header->count;
  return 1;
}

int vexoArraySetAt(VEXOArrayHeader*& header, int index, const void* element) {
  if (header == nullptr || element == nullptr || index < 0 || index >= header->count)
    return 0;
  std::memcpy(slotOf(*header, index), element, static_cast<std::size_t>(header->elementSize));
  return 1;
}

int vexoArrayRemoveAt(VEXOArrayHeader*& header, int index) {
  if (header == nullptr || index < 0 || index >= header->count)
    return 0;
  // With count 5 and index 1, slots 2 to 4 move down to 1 to 3, and slot 4 keeps its old bytes
  // beyond the new count.
  std::memmove(slotOf(*header, index), slotOf(*header, index + 1),
               bytesFor(header->count - index - 1, header->elementSize));
  --header->count;
  return 1;
}

int vexoArrayAppend(VEXOArrayHeader*& destination, const VEXOArrayHeader* source) {
  if (destination == nullptr || source == nullptr || destination->elementSize != source->elementSize)
    return 0;
  // Read before growing: the source may be the destination itself.
  const int added = source->count;
  // Summed in 64 bits because two int counts together can exceed INT_MAX; grownCapacity then
  // throws before the block is touched.
  const long long needed = static_cast<long long>(destination->count) + added;
  // The final capacity is settled first, so the block is resized at most once: 4 full slots plus 6
  // more need 10, reached as 4, 7, 11.
  int capacity = destination->capacity;
  while (capacity < needed)
    capacity = grownCapacity(capacity);
  if (capacity != destination->capacity)
    resizeBlock(*destination, capacity);
  // The source pointer is read after the resize, so an array appended to itself copies from its
  // new block.
  std::memmove(slotOf(*destination, destination->count), source->data, bytesFor(added, source->elementSize));
  destination->count += added;
  return 1;
}

int vexoArrayRealloc(VEXOArrayHeader*& header) {
  if (header == nullptr)
    return 0;
  grow(*header);
  return 1;
}

int vexoArrayReallocSize(VEXOArrayHeader*& header, int newCapacity) {
  if (header == nullptr || newCapacity < 0)
    return 0;
  resizeBlock(*header, newCapacity);
  return 1;
}
