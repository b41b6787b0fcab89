/*
 * Keeps pointers in a dynamic array whose last element is the top, so pushing and popping shift no
 * other element. A null result from a read can also be a null that was pushed.
 */
#include <vexobase/containers/VEXOStack.h>

VEXOStack& VEXOStack::operator=(const VEXOStack& other) {
  if (this != &other)
    items = other.items.copy();
  return *this;
}

int VEXOStack::Size() const { return items.size(); }

int VEXOStack::Push(void* p) {
  items.add(p);
  return items.size();
}

void* VEXOStack::Pop() {
  const int n = items.size();
  if (n == 0)
    return nullptr;
  void* top = items[n - 1];
  items.removeAt(n - 1);
  return top;
}

void* VEXOStack::GetTop() const {
  const int n = items.size();
  return n > 0 ? items[n - 1] : nullptr;
}

bool VEXOStack::IsEmpty() const { return items.size() == 0; }

void* VEXOStack::ElementAt(int i) const { return i >= 0 && i < items.size() ? items[i] : nullptr; }
