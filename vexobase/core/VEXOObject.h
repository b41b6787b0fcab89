#ifndef VEXOBASE_CORE_VEXOOBJECT_H
#define VEXOBASE_CORE_VEXOOBJECT_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>

// A reference-counted object that knows the name of its type. IsKindOf
// compares that one name exactly: there is no chain of base-class names.
class VEXOBASE_API VEXOObject : public VEXOReferenceCount {
public:
  // Keeps its own copy of the name; a null or empty name leaves the object
  // without one, and then it is of no kind.
  explicit VEXOObject(const char* typeName = nullptr);
  VEXOObject(const VEXOObject& other);
  ~VEXOObject() override;

  // Null when the object has no name.
  const char* GetTypeName() const { return typeName_; }

  // True only for a name equal byte for byte (case-sensitive) to the
  // object's own; never for null or for an object without a name.
  virtual bool IsKindOf(const char* name) const;

private:
  char* typeName_;
};

#endif
