#include <vexobase/options/VEXOOption.h>

#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/options/VEXOCfgFile.h>
#include <vexobase/text/Gk_StringParser.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/text/VEXOStringUtil.h>

namespace {

using ValueType = VEXOValue::VEXOValueType;

const char* orEmpty(const VEXOStringAsciiCharUtil& text) {
  return text != nullptr ? static_cast<const char*>(text) : "";
}

// Text parsed into a value of the given type; false when the text does not
// read as one.
bool parseInto(ValueType type, const VEXOString& text, VEXOValue& out) {
  const VEXOStringAsciiCharUtil ascii(text);
  Gk_StringParser parser(orEmpty(ascii));
  bool word = false;
  const bool isWord = VEXOStringToBool(text, word).IsSuccess();
  int number = 0;
  switch (type) {
  case VEXOValue::VEXO_TYPE_INT:
    if (VEXOCfgFile::ReadInteger(orEmpty(ascii), number))
      out = VEXOValue(number);
    else if (isWord)
      out = VEXOValue(word ? 1 : 0);
    else
      return false;
    return true;
  case VEXOValue::VEXO_TYPE_DOUBLE:
    if (!parser.isReal(0))
      return false;
    out = VEXOValue(parser.realValue());
    return true;
  case VEXOValue::VEXO_TYPE_BOOL:
    // Any integer reads as a truth value: only its being 0 matters.
    if (isWord)
      out = VEXOValue(word);
    else if (parser.isInteger(0))
      out = VEXOValue(parser.intValue() != 0);
    else
      return false;
    return true;
  default:
    out = VEXOValue(text);
    return true;
  }
}

} // namespace

VEXOOption::VEXOOption() : isPrivate(false) {}

VEXOOption::VEXOOption(VEXOString name) : name(name), isPrivate(false) {}

VEXOOption::VEXOOption(const VEXOOptionName& name, int value, bool isPrivate)
    : defaultValue(value), currentValue(value), name(name), isPrivate(isPrivate) {}

VEXOOption::VEXOOption(const VEXOOptionName& name, double value, bool isPrivate)
    : defaultValue(value), currentValue(value), name(name), isPrivate(isPrivate) {}

VEXOOption::VEXOOption(const VEXOOptionName& name, bool value, bool isPrivate)
    : defaultValue(value), currentValue(value), name(name), isPrivate(isPrivate) {}

VEXOOption::VEXOOption(const VEXOOptionName& name, const VEXOString& value, bool isPrivate)
    : defaultValue(value), currentValue(value), name(name), isPrivate(isPrivate) {}

VEXOOption::VEXOOption(const VEXOOptionName& name, const char* value, bool isPrivate)
    : VEXOOption(name, VEXOString(value), isPrivate) {}

VEXOOption::VEXOOption(const VEXOOptionName& name, const VEXOValue& value, bool isPrivate)
    : defaultValue(value), currentValue(value), name(name), isPrivate(isPrivate) {}

VEXOOption::VEXOOption(const VEXOOption& other)
    : VEXOAllocated(), defaultValue(other.defaultValue), currentValue(other.currentValue), name(other.name),
      isPrivate(other.isPrivate) {}

VEXOOption& VEXOOption::operator=(const VEXOOption& other) {
  if (this == &other)
    return *this;
  if (!IsTyped())
    defaultValue = other.defaultValue;
  currentValue = other.currentValue;
  name = other.name;
  isPrivate = other.isPrivate;
  return *this;
}

VEXOOption::~VEXOOption() = default;

VEXOValue::VEXOValueType VEXOOption::StoredType() const {
  ValueType type = VEXOValue::VEXO_TYPE_UNKNOWN;
  (void)defaultValue.GetValueType(type); // always succeeds
  return type;
}

VEXOResult VEXOOption::GetName(VEXOString& out) const {
  if (!IsTyped())
    return VEXO_RESULT_NO_VALUE;
  out = name;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOption::ChangeName(const VEXOString& newName) {
  name = newName;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOption::GetValueType(VEXOValue::VEXOValueType& type) const {
  type = StoredType();
  return IsTyped() ? VEXO_RESULT_SUCCESS : VEXO_RESULT_NO_VALUE;
}

VEXOResult VEXOOption::IsPrivate(bool& out) const {
  if (!IsTyped())
    return VEXO_RESULT_NO_VALUE;
  out = isPrivate;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOption::GetDefaultValue(int& value) const {
  return IsTyped() ? defaultValue.GetValue(value) : VEXOResult(VEXO_RESULT_NO_VALUE);
}

VEXOResult VEXOOption::GetDefaultValue(double& value) const {
  return IsTyped() ? defaultValue.GetValue(value) : VEXOResult(VEXO_RESULT_NO_VALUE);
}

VEXOResult VEXOOption::GetDefaultValue(bool& value) const {
  return IsTyped() ? defaultValue.GetValue(value) : VEXOResult(VEXO_RESULT_NO_VALUE);
}

VEXOResult VEXOOption::GetDefaultValue(VEXOString& value) const {
  return IsTyped() ? defaultValue.GetValue(value) : VEXOResult(VEXO_RESULT_NO_VALUE);
}

VEXOResult VEXOOption::GetDefaultValue(VEXOValue& value) const {
  if (!IsTyped())
    return VEXO_RESULT_NO_VALUE;
  value = defaultValue;
  return VEXO_RESULT_SUCCESS;
}

template <class T>
VEXOResult VEXOOption::Read(T& value, VEXOValue::VEXOValueType requested) const {
  if (!IsTyped())
    return VEXO_RESULT_NO_VALUE;
  const VEXOResult result = currentValue.GetValue(value);
  if (!result.IsSuccess()) {
    const VEXOStringAsciiCharUtil ascii(name);
    VEXODebug::Printf("VEXOOption::GetValue: Requested type (%s) doesn't match stored type (%s) for option '%s'.",
                      VEXOValueTypeNames[requested], VEXOValueTypeNames[StoredType()], orEmpty(ascii));
  }
  return result;
}

VEXOResult VEXOOption::GetValue(int& value) const { return Read(value, VEXOValue::VEXO_TYPE_INT); }

VEXOResult VEXOOption::GetValue(double& value) const { return Read(value, VEXOValue::VEXO_TYPE_DOUBLE); }

VEXOResult VEXOOption::GetValue(bool& value) const { return Read(value, VEXOValue::VEXO_TYPE_BOOL); }

VEXOResult VEXOOption::GetValue(VEXOString& value) const { return Read(value, VEXOValue::VEXO_TYPE_STRING); }

VEXOResult VEXOOption::GetValue(VEXOValue& value) const {
  if (!IsTyped())
    return VEXO_RESULT_NO_VALUE;
  value = currentValue;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOption::GetValue(int& value, bool fromEnvironment) const {
  if (fromEnvironment && IsTyped()) {
    const VEXOString variable = FormEnvVarName(name);
    int overridden = 0;
    if (VEXOEnvironment::GetVariable(variable, overridden).IsSuccess()) {
      const VEXOStringAsciiCharUtil ascii(variable);
      VEXOWarning::Printf("%s value overridden to %d by environment variable", orEmpty(ascii), overridden);
      value = overridden;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return GetValue(value);
}

VEXOResult VEXOOption::GetValue(double& value, bool fromEnvironment) const {
  if (fromEnvironment && IsTyped()) {
    const VEXOString variable = FormEnvVarName(name);
    VEXOString text;
    double overridden = 0.0;
    if (VEXOEnvironment::GetVariable(variable, text).IsSuccess() &&
        VEXOStringToDouble(text, overridden).IsSuccess()) {
      const VEXOStringAsciiCharUtil ascii(variable);
      VEXOWarning::Printf("%s value overridden to %7.3g by environment variable", orEmpty(ascii), overridden);
      value = overridden;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return GetValue(value);
}

VEXOResult VEXOOption::GetValue(bool& value, bool fromEnvironment) const {
  if (fromEnvironment && IsTyped()) {
    bool overridden = false;
    if (VEXOEnvironment::GetVariable(FormEnvVarName(name), overridden).IsSuccess()) {
      const VEXOStringAsciiCharUtil ascii(name);
      VEXOWarning::Printf("%s value overridden to %s by environment variable", orEmpty(ascii),
                          overridden ? "On" : "Off");
      value = overridden;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return GetValue(value);
}

VEXOResult VEXOOption::GetValue(VEXOString& value, bool fromEnvironment) const {
  if (fromEnvironment && IsTyped()) {
    VEXOString overridden;
    if (VEXOEnvironment::GetVariable(FormEnvVarName(name), overridden).IsSuccess()) {
      const VEXOStringAsciiCharUtil ascii(name);
      const VEXOStringAsciiCharUtil text(overridden);
      VEXOWarning::Printf("%s value overridden to %s by environment variable", orEmpty(ascii), orEmpty(text));
      value = overridden;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return GetValue(value);
}

VEXOResult VEXOOption::GetNameAndValueAsString(VEXOString& outName, VEXOString& outValue) const {
  if (!IsTyped())
    return VEXO_RESULT_NO_VALUE;
  const VEXOString quotes("\"\"");
  // A current value without text (unknown) prints as an empty one.
  VEXOString text;
  if (!currentValue.GetValue(text).IsSuccess())
    text = VEXOString();
  outName = name.length() > 0 ? name : quotes;
  outValue = text.length() > 0 ? text : quotes;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOption::Store(const VEXOValue& value) {
  if (!IsTyped())
    defaultValue = value;
  currentValue = value;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOOption::Refuse(VEXOValue::VEXOValueType given, bool asWarning) const {
  const VEXOStringAsciiCharUtil ascii(name);
  const char* format = "VEXOOption::SetValue: Specified type (%s) doesn't match stored type (%s) for option '%s'.";
  if (asWarning)
    VEXOWarning::Printf(format, VEXOValueTypeNames[given], VEXOValueTypeNames[StoredType()], orEmpty(ascii));
  else
    VEXOError::Printf(format, VEXOValueTypeNames[given], VEXOValueTypeNames[StoredType()], orEmpty(ascii));
  return VEXO_RESULT_ERROR_ENCOUNTERED;
}

VEXOResult VEXOOption::SetValue(int value) {
  switch (StoredType()) {
  case VEXOValue::VEXO_TYPE_UNKNOWN:
  case VEXOValue::VEXO_TYPE_INT:
    return Store(VEXOValue(value));
  case VEXOValue::VEXO_TYPE_BOOL:
    return Store(VEXOValue(value != 0));
  default:
    return Refuse(VEXOValue::VEXO_TYPE_INT, true);
  }
}

VEXOResult VEXOOption::SetValue(double value) {
  const ValueType type = StoredType();
  if (type != VEXOValue::VEXO_TYPE_UNKNOWN && type != VEXOValue::VEXO_TYPE_DOUBLE)
    return Refuse(VEXOValue::VEXO_TYPE_DOUBLE, false);
  return Store(VEXOValue(value));
}

VEXOResult VEXOOption::SetValue(bool value) {
  const ValueType type = StoredType();
  if (type != VEXOValue::VEXO_TYPE_UNKNOWN && type != VEXOValue::VEXO_TYPE_BOOL)
    return Refuse(VEXOValue::VEXO_TYPE_BOOL, false);
  return Store(VEXOValue(value));
}

VEXOResult VEXOOption::SetValue(const VEXOString& value) {
  const ValueType type = StoredType();
  if (type != VEXOValue::VEXO_TYPE_UNKNOWN && type != VEXOValue::VEXO_TYPE_STRING)
    return Refuse(VEXOValue::VEXO_TYPE_STRING, false);
  return Store(VEXOValue(value));
}

VEXOResult VEXOOption::SetValue(const char* value) { return SetValue(VEXOString(value)); }

VEXOResult VEXOOption::SetValue(const VEXOValue& value) {
  ValueType given = VEXOValue::VEXO_TYPE_UNKNOWN;
  (void)value.GetValueType(given); // always succeeds
  if (!IsTyped() || given != VEXOValue::VEXO_TYPE_STRING)
    return Store(value);
  VEXOString text;
  VEXOValue parsed;
  if (!value.GetValue(text).IsSuccess() || !parseInto(StoredType(), text, parsed))
    return Refuse(given, false);
  return Store(parsed);
}

VEXOString VEXOOption::FormEnvVarName(const VEXOString& optionName) { return VEXOString("VEXO") + optionName; }
