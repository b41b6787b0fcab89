#ifndef VEXOBASE_CONTAINERS_VEXOSTACK_H
#define VEXOBASE_CONTAINERS_VEXOSTACK_H

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// A stack of untyped pointers over a dynamic array, the bottom first. The
// stack never owns what the pointers point to. A copy has its own array
// holding the same pointers. Not synchronised.
//
// The destructor is not virtual: a stack is not deleted through a pointer
// to a base.
class VEXOBASE_API VEXOStack : public VEXOAllocated {
public:
  VEXOStack() = default;
  VEXOStack(const VEXOStack& other) : VEXOAllocated(), items(other.items.copy()) {}
  VEXOStack& operator=(const VEXOStack& other);
  ~VEXOStack() = default;

  virtual int Size() const;
  // Returns the new number of elements.
  virtual int Push(void* p);
  // The top element, removed; null when the stack is empty.
  virtual void* Pop();
  // The top element, kept; null when the stack is empty.
  virtual void* GetTop() const;
  virtual bool IsEmpty() const;
  // Element i counted from the bottom, for i in 0 .. Size() - 1; null for
  // any other i.
  virtual void* ElementAt(int i) const;

protected:
  VEXODynamicArray<void*> items;
};

#endif
