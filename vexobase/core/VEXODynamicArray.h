#ifndef VEXOBASE_CORE_VEXODYNAMICARRAY_H
#define VEXOBASE_CORE_VEXODYNAMICARRAY_H

#include <cstdint>
#include <new>
#include <type_traits>

#include <vexobase/core/VEXOArray.h>

// A growable sequence of T over the shared untyped storage of VEXOArray.h.
//
// Copying an array (construction, assignment, return by value) shares the
// storage: changes through one copy are seen by all. copy() makes a deep
// copy with its own storage. Elements are destroyed once, by the owner that
// drops the last reference (through Callback()).
//
// Elements are relocated with raw byte moves when slots shift or the block
// grows, so T must tolerate bytewise relocation (no pointers into itself).
// operator[], insert and removeAt do not check their index: keep it within
// 0..size()-1 (0..size() for insert). An array always holds storage, from
// construction to destruction.
template <class T>
class VEXODynamicArray : public VEXOArrayFreeCallback {
public:
  VEXODynamicArray() : header_(vexoArrayAllocate(1, sizeof(T))) {}

  // Capacity n (1 when n <= 0) holding n copies of value.
  // The block already holds the n slots, so the copies go straight in; if
  // one throws, the copies made so far and the storage are released.
  VEXODynamicArray(int n, const T& value) : header_(vexoArrayAllocate(n > 0 ? n : 1, sizeof(T))) {
    try {
      for (int i = 0; i < n; ++i) {
        ++header_->count;
        constructAt(i, value);
      }
    } catch (...) {
      release();
      throw;
    }
  }

  VEXODynamicArray(const VEXODynamicArray& other) : header_(vexoArrayCopy(other.header_)) {}

  VEXODynamicArray& operator=(const VEXODynamicArray& other) {
    if (this != &other) {
      vexoArrayFree(header_, this);
      header_ = vexoArrayCopy(other.header_);
    }
    return *this;
  }

  ~VEXODynamicArray() override { release(); }

  // Identity of the storage, not equality of the elements.
  bool operator==(const VEXODynamicArray& other) const { return header_ == other.header_; }

  // The low 32 bits of the storage's address.
  std::uint32_t getHash() const { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(header_)); }

  // vexoArrayCount, inline: loops read it on every turn.
  int size() const { return header_ != nullptr ? header_->count : 0; }

  T& operator[](int i) { return getArray()[i]; }
  const T& operator[](int i) const { return getArray()[i]; }
  T* getArray() { return static_cast<T*>(header_->data); }
  const T* getArray() const { return static_cast<const T*>(header_->data); }

  // With a free slot nothing moves, so the new element is written in place
  // (even when value is one of ours); only growth goes out of line.
  bool add(const T& value) {
    VEXOArrayHeader* header = header_;
    if (header->count < header->capacity) {
      const int slot = header->count++;
      constructAt(slot, value);
      return true;
    }
    return addGrowing(value);
  }

  bool insert(int pos, const T& value) {
    if (isInside(value))
      return insert(pos, T(value));
    vexoArrayInsertAt(header_, pos, &value);
    constructAt(pos, value);
    return true;
  }

  bool append(const VEXODynamicArray& other) {
    const int n = other.size();
    if (n >= header_->capacity)
      vexoArrayReallocSize(header_, n);
    // Indexing anew on every step keeps self-append valid while it grows.
    for (int i = 0; i < n; ++i)
      add(other[i]);
    return true;
  }

  // A deep copy: new storage holding copies of every element.
  VEXODynamicArray copy() const {
    VEXODynamicArray result;
    const int n = size();
    if (n >= 1)
      vexoArrayReallocSize(result.header_, n);
    for (int i = 0; i < n; ++i)
      result.add((*this)[i]);
    return result;
  }

  bool removeAt(int i) {
    getArray()[i].~T();
    vexoArrayRemoveAt(header_, i);
    return true;
  }

  // Destroys every element and sets the count to 0.
  void clear() {
    if (!std::is_trivially_destructible<T>::value) {
      T* elements = getArray();
      for (int i = 0, n = size(); i < n; ++i)
        elements[i].~T();
    }
    vexoArrayClear(header_);
  }
  void Callback() override { clear(); }

  // Lets go of the storage and starts over with fresh storage of capacity 1.
  void purge() {
    release();
    header_ = vexoArrayAllocate(1, sizeof(T));
  }

  bool reserve(int n) { return n >= header_->capacity ? vexoArrayReallocSize(header_, n) == 1 : true; }

  bool resize(int n) {
    const int count = size();
    return n >= count ? endGrow(n - count) : endShrink(count - n);
  }

  bool endGrow(int n) {
    for (int i = 0; i < n; ++i)
      add(T());
    return true;
  }

  // Shrinking stops when the array is empty.
  bool endShrink(int n) {
    for (int i = 0; i < n && size() > 0; ++i)
      removeAt(size() - 1);
    return true;
  }

  bool frontGrow(int n) {
    for (int i = 0; i < n; ++i)
      insert(0, T());
    return true;
  }

  bool frontShrink(int n) {
    for (int i = 0; i < n && size() > 0; ++i)
      removeAt(0);
    return true;
  }

  void reverse() {
    T* elements = getArray();
    const int count = size();
    for (int i = 0; i < count - 1 - i; ++i) {
      T kept(elements[i]);
      elements[i] = elements[count - 1 - i];
      elements[count - 1 - i] = kept;
    }
  }

private:
  // The value arrives as a copy of its own: it may be one of the elements,
  // which move when the block grows.
  bool addGrowing(T value) {
    vexoArrayAdd(header_, &value);
    constructAt(header_->count - 1, value);
    return true;
  }

  void release() {
    vexoArrayFree(header_, this);
    header_ = nullptr;
  }

  // An element of this very storage moves when the block grows or shifts,
  // so add and insert take a copy of it first.
  bool isInside(const T& value) const {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(&value);
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(header_->data);
    return address >= first && address - first < static_cast<std::uintptr_t>(header_->capacity) * sizeof(T);
  }

  // The slot is already counted; if the copy throws, the slot is given up
  // again so that the array is as it was.
  void constructAt(int slot, const T& value) {
    try {
      ::new (static_cast<void*>(getArray() + slot)) T(value);
    } catch (...) {
      vexoArrayRemoveAt(header_, slot);
      throw;
    }
  }

  VEXOArrayHeader* header_;
};

#endif
