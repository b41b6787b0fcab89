#ifndef VEXOBASE_FILES_VEXOENVIRONMENT_H
#define VEXOBASE_FILES_VEXOENVIRONMENT_H

#include <vexobase/containers/VEXOProperties.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// The process environment.
//
// GetEnv hands out a property set holding one property per variable as the
// environment stood at the first call; the snapshot is never refreshed and
// lives until the process ends. Every other operation reads or changes the
// live environment. Names and values cross to the platform in the default
// code page.
//
// The C environment is process-wide and not synchronised: change it only
// while no other thread reads it.
class VEXOBASE_API VEXOEnvironment : public VEXOProperties {
public:
  // The snapshot, made on the first call. Never null; owned by the class.
  static VEXOEnvironment* GetEnv();

  // The live value of the variable; failure, value untouched, when it is
  // not set.
  static VEXOResult GetVariable(const VEXOString& name, VEXOString& value);
  // The value read as a whole number (VEXOStringToInteger); written only
  // when the variable is set and the text converts; the first failure is
  // the result.
  static VEXOResult GetVariable(const VEXOString& name, int& value);
  // The value read as a boolean (VEXOStringToBool: Yes/True/On,
  // No/False/Off); false when the variable is not set or its text is none
  // of those. The result is that of reading the variable.
  static VEXOResult GetVariable(const VEXOString& name, bool& value);
  // Sets the variable (setenv, replacing a value it had); an empty value
  // sets it to the empty text. Failure when the platform refuses the name
  // (empty, or holding "=").
  static VEXOResult PutVariable(const VEXOString& name, const VEXOString& value);
  // The same, in the form that takes the value by non-const reference, so
  // that code holding a pointer to that form keeps working.
  static VEXOResult PutVariable(const VEXOString& name, VEXOString& value) {
    return PutVariable(name, static_cast<const VEXOString&>(value));
  }
  // Removes the variable (unsetenv); success also when it was not set.
  static VEXOResult RemoveVariable(const VEXOString& name);
  // "PATH"; always success.
  static VEXOResult GetPathEnvName(VEXOString& name);
  // The workspace of the host installation: the value of ZEB_IMAGE_DOS_DIR
  // when it is set; otherwise the value of ZEB_QRT_IN without its last 24
  // characters and without what follows the last separator of the rest.
  // Failure, directory untouched, when neither is set.
  static VEXOResult GetWorkspaceDirectory(VEXOString& directory);
  // The directory of the search path ("PATH") that holds the shared library
  // name + ".so", with its closing "/"; failure when none does.
  static VEXOResult FindSharedExternalLibrary(const VEXOString& name, VEXOString& directory);

private:
  VEXOEnvironment();

  static VEXOEnvironment* _pVariables;
};

// Sets a variable for the lifetime of the object, then puts back the value
// it had, or removes it when it had none. A copy restores the same value
// again when it goes.
class VEXOBASE_API VEXOEnvironmentVariableScoped : public VEXOAllocated {
public:
  VEXOEnvironmentVariableScoped(const VEXOString& name, const VEXOString& value);
  VEXOEnvironmentVariableScoped(const VEXOEnvironmentVariableScoped& other) = default;
  VEXOEnvironmentVariableScoped& operator=(const VEXOEnvironmentVariableScoped& other) = default;
  ~VEXOEnvironmentVariableScoped();

private:
  VEXOString name_;
  VEXOString previous_;
  bool hadValue_;
};

#endif
