/*
 * Holds one value that is a double, int, bool or string, or unknown, and converts it on request.
 * The type field decides whether the scalar or the text is valid; the other may still hold an old
 * value and must not be read. The pointer conversions build their text on demand and keep it in
 * two caches owned by the value. Every change therefore goes through ReleaseCaches, or the old
 * text would be handed out for the new value.
 */
#include <vexobase/values/VEXOValue.h>

#include <climits>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOStringUtil.h>

const char* const VEXOValueTypeNames[5] = {"unknown", "double", "int", "bool", "string"};

// The member is a reference to the array above, so there is one table under two names. The leading
// :: is needed because inside this initialiser the plain name means the member itself.
const char* const (&VEXOValue::VEXOValueTypeNames)[5] = ::VEXOValueTypeNames;

namespace {

// The double read as int, truncated toward zero, when the result fits.
bool truncateToInt(double value, int& out) {
  // NaN fails both comparisons.
  if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
    return false;
  // The bounds are open and lie one beyond the range of int, so 2147483647.9 passes and becomes
  // 2147483647, while 2147483648.0 is refused and leaves out untouched.
  out = static_cast<int>(value);
  return true;
}

// Truncation as the x86 conversion instruction does it, including its
// answer for NaN and values outside int (INT_MIN), so that every double
// has a hash and the cast is never undefined.
int hashableInt(double value) {
  int truncated;
  return truncateToInt(value, truncated) ? truncated : INT_MIN;
}

} // namespace

VEXOValue::VEXOValue() : charCache(nullptr), wideCache(nullptr), scalar{0.0}, type(VEXO_TYPE_UNKNOWN) {}

VEXOValue::VEXOValue(int value) : charCache(nullptr), wideCache(nullptr), scalar{0.0}, type(VEXO_TYPE_INT) {
  scalar.intValue = value;
}

VEXOValue::VEXOValue(double value)
    : charCache(nullptr), wideCache(nullptr), scalar{value}, type(VEXO_TYPE_DOUBLE) {}

VEXOValue::VEXOValue(bool value) : charCache(nullptr), wideCache(nullptr), scalar{0.0}, type(VEXO_TYPE_BOOL) {
  scalar.boolValue = value;
}

VEXOValue::VEXOValue(const VEXOString& value)
    : text(value), charCache(nullptr), wideCache(nullptr), scalar{0.0}, type(VEXO_TYPE_STRING) {}

// The narrow text is made at once here, whereas a value built from a VEXOString makes it at the
// first conversion to const char*.
VEXOValue::VEXOValue(const char* value)
    : text(value, nullptr), charCache(nullptr), wideCache(nullptr), scalar{0.0}, type(VEXO_TYPE_STRING) {
  (void)VEXOStringToChars(text, charCache); // a failed conversion leaves the cache null
}

// The caches must be null before the assignment, because it begins by releasing them. They are not
// copied: each value frees its own.
VEXOValue::VEXOValue(const VEXOValue& other)
    : VEXOAllocated(), charCache(nullptr), wideCache(nullptr), scalar{0.0}, type(VEXO_TYPE_UNKNOWN) {
  *this = other;
}

VEXOValue& VEXOValue::operator=(const VEXOValue& other) {
  // Besides saving work, this keeps pointers already handed out by the conversions valid when a
  // value is assigned to itself.
  if (this == &other)
    return *this;
  ReleaseCaches();
  type = other.type;
  if (type == VEXO_TYPE_STRING)
    text = other.text;
  else
    scalar = other.scalar;
  return *this;
}

VEXOValue::~VEXOValue() {
  type = VEXO_TYPE_UNKNOWN;
  ReleaseCaches();
}

VEXOResult VEXOValue::SetValue(const VEXOString& value) {
  // The conversions fill a cache only when it is null, so one left over would go on returning the
  // former text.
  ReleaseCaches();
  text = value;
  type = VEXO_TYPE_STRING;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOValue::SetValue(const char* value) { return SetValue(VEXOString(value, nullptr)); }

// The text of a former string value stays in place, but with the type set to int nothing reads it.
VEXOResult VEXOValue::SetValue(int value) {
  ReleaseCaches();
  scalar.intValue = value;
  type = VEXO_TYPE_INT;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOValue::SetValue(double value) {
  ReleaseCaches();
  scalar.doubleValue = value;
  type = VEXO_TYPE_DOUBLE;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOValue::SetValue(bool value) {
  ReleaseCaches();
  scalar.boolValue = value;
  type = VEXO_TYPE_BOOL;
  return VEXO_RESULT_SUCCESS;
}

// A double is truncated, so -3.7 gives -3, and one outside the range of int, such as 1e10, fails.
// An unknown value is an invalid argument and leaves out as it was.
VEXOResult VEXOValue::GetValue(int& out) const {
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    return truncateToInt(scalar.doubleValue, out) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
  case VEXO_TYPE_INT:
    out = scalar.intValue;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_BOOL:
    out = scalar.boolValue ? 1 : 0;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_STRING: {
    bool flag;
    // The text is tried as a bool first, so a word for true gives 1; only a text that is no bool
    // is read as a number.
    if (VEXOStringToBool(text, flag) == VEXO_RESULT_SUCCESS) {
      out = flag ? 1 : 0;
      return VEXO_RESULT_SUCCESS;
    }
    return VEXOStringToInteger(text, out);
  }
  default:
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
}

VEXOResult VEXOValue::GetValue(double& out) const {
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    out = scalar.doubleValue;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_INT:
    out = scalar.intValue;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_BOOL:
    out = scalar.boolValue ? 1.0 : 0.0;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_STRING: {
    bool flag;
    if (VEXOStringToBool(text, flag) == VEXO_RESULT_SUCCESS) {
      out = flag ? 1.0 : 0.0;
      return VEXO_RESULT_SUCCESS;
    }
    return VEXOStringToDouble(text, out);
  }
  default:
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
}

VEXOResult VEXOValue::GetValue(bool& out) const {
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    // A NaN is not 0.0, so it reads as true.
    out = scalar.doubleValue != 0.0;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_INT:
    out = scalar.intValue != 0;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_BOOL:
    out = scalar.boolValue;
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_STRING: {
    if (VEXOStringToBool(text, out) == VEXO_RESULT_SUCCESS)
      return VEXO_RESULT_SUCCESS;
    // number has a value only after a successful conversion, so out is assigned from it only then,
    // and a failure is passed on to the caller.
    int number;
    VEXOResult result = VEXOStringToInteger(text, number);
    if (result == VEXO_RESULT_SUCCESS)
      out = number != 0;
    return result;
  }
  default:
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
}

VEXOResult VEXOValue::GetValue(VEXOString& out) const {
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    out = VEXOStringFromDouble(scalar.doubleValue);
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_INT:
    out = VEXOStringFromInteger(scalar.intValue);
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_BOOL:
    out = VEXOStringFromBool(scalar.boolValue);
    return VEXO_RESULT_SUCCESS;
  case VEXO_TYPE_STRING:
    out = text;
    return VEXO_RESULT_SUCCESS;
  default:
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
}

VEXOResult VEXOValue::GetValueType(VEXOValueType& out) const {
  out = type;
  return VEXO_RESULT_SUCCESS;
}

// Values of different types are never equal, so int 1 differs from double 1.0. Two unknown values
// are unequal too, and so is a NaN compared with itself.
bool VEXOValue::operator==(const VEXOValue& other) const {
  if (type != other.type)
    return false;
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    return scalar.doubleValue == other.scalar.doubleValue;
  case VEXO_TYPE_INT:
    return scalar.intValue == other.scalar.intValue;
  case VEXO_TYPE_BOOL:
    return scalar.boolValue == other.scalar.boolValue;
  case VEXO_TYPE_STRING:
    return text.equals(other.text);
  default:
    return false;
  }
}

// The pointer belongs to the value and ends with the next SetValue, assignment or destruction.
// Although const, the call may write the cache, so threads sharing one value need a lock around
// it. An unknown value gives null.
VEXOValue::operator const char*() const {
  if (charCache == nullptr) {
    VEXOString value;
    // A failed conversion leaves the cache null.
    if (GetValue(value) == VEXO_RESULT_SUCCESS)
      (void)VEXOStringToChars(value, charCache);
  }
  return charCache;
}

// The wide text has its own cache, so asking for it leaves a narrow pointer obtained earlier
// valid.
VEXOValue::operator const unsigned short*() const {
  if (wideCache == nullptr) {
    VEXOString value;
    if (GetValue(value) == VEXO_RESULT_SUCCESS)
      (void)VEXOStringToWideChars(value, wideCache);
  }
  return wideCache;
}

// Writes straight from the stored value without touching the caches. A bool appears as 1 or 0, and
// an unknown value writes nothing.
void VEXOValue::Dump(VEXOStreamFormatter& formatter) const {
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    formatter << scalar.doubleValue;
    break;
  case VEXO_TYPE_INT:
    formatter << scalar.intValue;
    break;
  case VEXO_TYPE_BOOL:
    formatter << (scalar.boolValue ? 1 : 0);
    break;
  case VEXO_TYPE_STRING:
    formatter << text;
    break;
  default:
    break;
  }
}

// The formatter's entry for values: it lives beside the type it prints, so
// that the streams need not know the values.
void VEXOStreamFormatter::dump(const VEXOValue& value) { value.Dump(*this); }

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOValue& value) {
  f.dump(value);
  return f;
}

unsigned int VEXOValue::GetHashCode() const {
  switch (type) {
  case VEXO_TYPE_DOUBLE:
    // Equal doubles must hash alike, and truncation keeps that: 0.0 and -0.0 both become 0.
    // Unequal ones may collide, as 2.1 and 2.9 do through 2, so a match still needs operator==.
    return GetHashCode(hashableInt(scalar.doubleValue));
  case VEXO_TYPE_INT:
    return GetHashCode(scalar.intValue);
  case VEXO_TYPE_BOOL:
    return GetHashCode(scalar.boolValue ? 1 : 0);
  case VEXO_TYPE_STRING:
    return static_cast<unsigned int>(text.hashCode());
  default:
    return 0;
  }
}

// Mixes the bits of the key so that neighbouring keys spread out. The order of the steps and the
// sign extension both shape the result, so changing either changes the hashes. For key 0 the first
// addition gives 0xFFFFFFFF, whose sign-extended shift is the same, so the exclusive or returns to
// 0; the later steps repeat this and the hash is 0.
unsigned int VEXOValue::GetHashCode(int key) {
  // 32-bit two's complement throughout: additions, products and left shifts
  // wrap in unsigned arithmetic, right shifts sign-extend.
  auto shiftRight = [](std::uint32_t k, int bits) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(k) >> bits);
  };
  std::uint32_t k = static_cast<std::uint32_t>(key);
  k += ~(k << 15);
  k ^= shiftRight(k, 10);
  k *= 9;
  k ^= shiftRight(k, 6);
  k += ~(k << 11);
  k ^= shiftRight(k, 16);
  return k;
}

// Both pointers have to be null afterwards: the conversions take a non-null cache as current, and
// a later release must not free the same text again.
void VEXOValue::ReleaseCaches() {
  (void)VEXOReleaseChars(charCache);
  (void)VEXOReleaseWideChars(wideCache);
}
