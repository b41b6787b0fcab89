#include <vexobase/options/VEXOOptionUtils.h>

#include <vexobase/core/Gk_Exception.h>

namespace {

template <class T>
T valueOf(const VEXOOption* option, T fallback, const char* message) {
  if (option == nullptr)
    return fallback;
  T value = fallback;
  if (option->GetValue(value) != VEXO_RESULT_SUCCESS)
    throw Gk_Exception(message);
  return value;
}

} // namespace

bool VEXOOptionUtils::GetBoolValue(const VEXOOption* option) {
  return valueOf(option, false, "VEXOOption value type can not be converted to bool");
}

int VEXOOptionUtils::GetIntValue(const VEXOOption* option) {
  return valueOf(option, -1, "VEXOOption value type can not be converted to int");
}

double VEXOOptionUtils::GetDoubleValue(const VEXOOption* option) {
  return valueOf(option, -1.0, "VEXOOption value type can not be converted to double");
}

VEXOString VEXOOptionUtils::GetStringValue(const VEXOOption* option) {
  return valueOf(option, VEXOString(), "VEXOOption value type can not be converted to string");
}
