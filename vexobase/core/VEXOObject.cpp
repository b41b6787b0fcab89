#include <vexobase/core/VEXOObject.h>

#include <cstring>

namespace {

char* copyName(const char* name) {
  if (name == nullptr || *name == '\0')
    return nullptr;
  const std::size_t size = std::strlen(name) + 1;
  char* copy = static_cast<char*>(VEXOMemoryManager::Allocate(size));
  if (copy == nullptr)
    throw VEXOAllocException();
  std::memcpy(copy, name, size);
  return copy;
}

} // namespace

VEXOObject::VEXOObject(const char* typeName) : typeName_(copyName(typeName)) {}

VEXOObject::VEXOObject(const VEXOObject& other)
    : VEXOReferenceCount(other), typeName_(copyName(other.typeName_)) {}

VEXOObject::~VEXOObject() { VEXOMemoryManager::Deallocate(typeName_); }

bool VEXOObject::IsKindOf(const char* name) const {
  return name != nullptr && typeName_ != nullptr && std::strcmp(name, typeName_) == 0;
}
