/*
 * Gives each object its own copy of its type name, made on construction and freed on destruction,
 * so copied objects never share a name buffer.
 */
#include <vexobase/core/VEXOObject.h>

#include <cstring>

#include <vexobase/core/VEXOTextCopy.h>

VEXOObject::VEXOObject(const char* typeName) : typeName_(VEXOCopyText(typeName)) {}

VEXOObject::VEXOObject(const VEXOObject& other)
    : VEXOReferenceCount(other), typeName_(VEXOCopyText(other.typeName_)) {}

VEXOObject::~VEXOObject() { VEXOMemoryManager::Deallocate(typeName_); }

bool VEXOObject::IsKindOf(const char* name) const {
  return name != nullptr && typeName_ != nullptr && std::strcmp(name, typeName_) == 0;
}
