#ifndef VEXOBASE_OPTIONS_VEXOOPTION_H
#define VEXOBASE_OPTIONS_VEXOOPTION_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/options/VEXOOptionName.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/values/VEXOValue.h>

// One named translator switch: a name, a default value whose type is the
// option's type, a current value and a private flag.
//
// The first value an untyped option receives fixes its type (and becomes
// its default). After that the option guards its type: a value of another
// type is refused with VEXO_RESULT_ERROR_ENCOUNTERED and a logged message,
// except that an int sets a bool option (non-zero is true) and text given
// as a VEXOValue is parsed into int, double and bool options:
//
//   int     "12", "-3", "010" (octal), "0x1F", or a boolean word (1 or 0)
//   double  "2.5", "-1e-3", ".5"
//   bool    "Yes"/"True"/"On", "No"/"False"/"Off" in any case, or an integer
//
// Every getter of an untyped option gives VEXO_RESULT_NO_VALUE. The getters
// with fromEnvironment let the variable "VEXO" + name override the stored
// value (VEXOFileTolerance for "FileTolerance"), and log the override as a
// warning.
//
// Options are values: they copy freely and are stored by value in arrays.
class VEXOBASE_API VEXOOption : public VEXOAllocated {
public:
  // Untyped, empty name, not private.
  VEXOOption();
  // The name and a first value, which is the default as well.
  VEXOOption(const VEXOOptionName& name, int value, bool isPrivate);
  VEXOOption(const VEXOOptionName& name, double value, bool isPrivate);
  VEXOOption(const VEXOOptionName& name, bool value, bool isPrivate);
  VEXOOption(const VEXOOptionName& name, const VEXOString& value, bool isPrivate);
  // 8-bit text in the default code page; without it a literal would make a
  // bool option.
  VEXOOption(const VEXOOptionName& name, const char* value, bool isPrivate);
  VEXOOption(const VEXOOptionName& name, const VEXOValue& value, bool isPrivate);
  // Both copy the current value, the name and the private flag; the default
  // (and so the type) only when this option is untyped.
  VEXOOption(const VEXOOption& other);
  VEXOOption& operator=(const VEXOOption& other);
  ~VEXOOption();

  VEXOResult GetName(VEXOString& name) const;
  VEXOResult ChangeName(const VEXOString& name);
  // Untyped: VEXO_RESULT_NO_VALUE and type VEXO_TYPE_UNKNOWN.
  VEXOResult GetValueType(VEXOValue::VEXOValueType& type) const;
  VEXOResult IsPrivate(bool& isPrivate) const;

  // The default converted by the rules of VEXOValue.
  VEXOResult GetDefaultValue(int& value) const;
  VEXOResult GetDefaultValue(double& value) const;
  VEXOResult GetDefaultValue(bool& value) const;
  VEXOResult GetDefaultValue(VEXOString& value) const;
  VEXOResult GetDefaultValue(VEXOValue& value) const;

  // The current value converted by the rules of VEXOValue; a conversion
  // that fails is logged on the debug channel and its failure returned.
  VEXOResult GetValue(int& value) const;
  VEXOResult GetValue(double& value) const;
  VEXOResult GetValue(bool& value) const;
  VEXOResult GetValue(VEXOString& value) const;
  VEXOResult GetValue(VEXOValue& value) const;

  // With fromEnvironment, a set variable "VEXO" + name whose text converts
  // (VEXOStringToInteger, VEXOStringToDouble, any text, the environment's
  // boolean reading) gives the value instead, with a warning; otherwise as
  // the getters above.
  VEXOResult GetValue(int& value, bool fromEnvironment) const;
  VEXOResult GetValue(double& value, bool fromEnvironment) const;
  VEXOResult GetValue(bool& value, bool fromEnvironment) const;
  VEXOResult GetValue(VEXOString& value, bool fromEnvironment) const;

  // The name and the current value as text, an empty text written as "\"\"".
  VEXOResult GetNameAndValueAsString(VEXOString& name, VEXOString& value) const;

  VEXOResult SetValue(int value);
  VEXOResult SetValue(double value);
  VEXOResult SetValue(bool value);
  VEXOResult SetValue(const VEXOString& value);
  // 8-bit text in the default code page, as SetValue(const VEXOString&).
  VEXOResult SetValue(const char* value);
  // A value that is not text takes its own type; text is parsed into the
  // option's type.
  VEXOResult SetValue(const VEXOValue& value);

private:
  friend class VEXOOptions;
  friend class VEXOInternalOptionManager;
  // The observable tree makes untyped options by name and finds them again.
  friend class Gk_Nest;

  // Untyped, carrying the name: the value set next fixes its type.
  explicit VEXOOption(VEXOString name);

  static VEXOString FormEnvVarName(const VEXOString& name);

  bool IsTyped() const { return defaultValue.IsValid(); }
  VEXOValue::VEXOValueType StoredType() const;
  // Stores a value of the option's type, or the first value of an untyped
  // option.
  VEXOResult Store(const VEXOValue& value);
  // The refusal of a value of another type, on the error channel or, for
  // ints, the warning channel.
  VEXOResult Refuse(VEXOValue::VEXOValueType given, bool asWarning) const;
  // Defined and used in one source only: never exported, however the
  // compiler chooses to inline it.
  template <class T>
  VEXOBASE_LOCAL VEXOResult Read(T& value, VEXOValue::VEXOValueType requested) const;

  VEXOValue defaultValue;
  VEXOValue currentValue;
  VEXOString name;
  bool isPrivate;
};

#endif
