#ifndef VEXOBASE_VALUES_VEXOVALUE_H
#define VEXOBASE_VALUES_VEXOVALUE_H

#include <cstddef>
#include <cstdint>
#include <functional>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

class VEXOStreamFormatter;

// The names of the value types, indexed by VEXOValue::VEXOValueType:
// "unknown", "double", "int", "bool", "string".
extern VEXOBASE_API const char* const VEXOValueTypeNames[5];

// A small tagged value, one of double, int, bool or string, for settings
// and properties whose type is known only at run time (option values, table
// cells, file-header entries, property sets).
//
// GetValue converts between the types with text-friendly rules: "Yes",
// "True" and "On" read as true, "No", "False" and "Off" as false, in any
// case; a double read as int is truncated toward zero. A failed conversion
// leaves the output as it was.
//
// The value hands out its text as an 8-bit or a UTF-16 C string that it
// keeps until it changes or is destroyed. Filling those caches changes the
// object even through a const value: concurrent readers need a lock.
class VEXOBASE_API VEXOValue : public VEXOAllocated {
public:
  enum VEXOValueType : std::int32_t {
    VEXO_TYPE_UNKNOWN = 0,
    VEXO_TYPE_DOUBLE = 1,
    VEXO_TYPE_INT = 2,
    VEXO_TYPE_BOOL = 3,
    VEXO_TYPE_STRING = 4,
  };

  // The same array as the global VEXOValueTypeNames.
  static const char* const (&VEXOValueTypeNames)[5];

  // Unknown: no value.
  VEXOValue();
  VEXOValue(int value);
  VEXOValue(double value);
  VEXOValue(bool value);
  VEXOValue(const VEXOString& value);
  // 8-bit text in the default code page; its 8-bit text is cached at once.
  VEXOValue(const char* value);
  VEXOValue(const VEXOValue& other);
  VEXOValue& operator=(const VEXOValue& other);
  ~VEXOValue();

  // Each stores the value, takes its type and drops the cached texts;
  // always VEXO_RESULT_SUCCESS.
  VEXOResult SetValue(const VEXOString& value);
  // 8-bit text in the default code page, stored as a string: without this
  // overload a literal would convert to bool.
  VEXOResult SetValue(const char* value);
  VEXOResult SetValue(int value);
  VEXOResult SetValue(double value);
  VEXOResult SetValue(bool value);

  // The value converted to the requested type. An unknown value gives
  // VEXO_RESULT_INVALID_ARGUMENT, text no rule accepts VEXO_RESULT_FAILURE,
  // and so does a double that is NaN or outside int when read as int.
  VEXOResult GetValue(int& out) const;
  VEXOResult GetValue(double& out) const;
  VEXOResult GetValue(bool& out) const;
  VEXOResult GetValue(VEXOString& out) const;

  VEXOResult GetValueType(VEXOValueType& type) const;
  bool IsValid() const { return type != VEXO_TYPE_UNKNOWN; }
  bool IsInteger() const { return type == VEXO_TYPE_INT; }

  // Same type and equal values; a NaN equals nothing and two unknown values
  // are not equal.
  bool operator==(const VEXOValue& other) const;
  bool operator!=(const VEXOValue& other) const { return !(*this == other); }

  // The value as text in the default code page, or in UTF-16; kept until
  // the value changes. Null when the value cannot be turned into text.
  operator const char*() const;
  operator const unsigned short*() const;

  // A double with the formatter's double output, an int or a bool (0 or 1)
  // as an integer, a string as text; nothing for an unknown value.
  void Dump(VEXOStreamFormatter& formatter) const;

  unsigned int GetHashCode() const;
  // The integer mix that spreads the scalar values over the hash range.
  static unsigned int GetHashCode(int key);

private:
  void ReleaseCaches();

  // One 8-byte slot for the scalar types, copied whole whatever it holds.
  union Scalar {
    double doubleValue;
    int intValue;
    bool boolValue;
  };

  VEXOString text;
  mutable char* charCache;
  mutable unsigned short* wideCache;
  Scalar scalar;
  VEXOValueType type;
};

// Writes the value through VEXOValue::Dump (declared with the formatter's
// other writers too).
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOValue& value);

// The default hash of VEXOValue keys, which the hash containers find as they
// find std::hash for any key type; equal keys are those operator== matches.
namespace std {
template <>
struct hash<VEXOValue> {
  std::size_t operator()(const VEXOValue& value) const { return value.GetHashCode(); }
};
} // namespace std

#endif
