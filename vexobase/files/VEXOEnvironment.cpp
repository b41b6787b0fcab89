/*
 * Reads and changes the process's variables through the C library, and copies them once into a
 * property set. The whole-number and boolean readers, the workspace lookup and the scoped setter
 * all go through the text form of GetVariable, which calls getenv. They do not consult the
 * snapshot, so a variable changed after the first GetEnv differs between the two.
 */
#include <vexobase/files/VEXOEnvironment.h>

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

#include <vexobase/files/VEXOFileFinder.h>
#include <vexobase/text/VEXOStringUtil.h>

namespace {

// A text in the default code page for one call into the C environment.
class NarrowText {
public:
  // text_ must stay declared before ok_: members are initialised in declaration order, so the
  // pointer is null first and then filled by the conversion that sets ok_. The other way round,
  // the null would overwrite the converted text.
  explicit NarrowText(const VEXOString& text) : ok_(VEXOStringToChars(text, text_).IsSuccess()) {}
  ~NarrowText() { (void)VEXOReleaseChars(text_); }
  NarrowText(const NarrowText&) = delete;
  NarrowText& operator=(const NarrowText&) = delete;

  bool Ok() const { return ok_; }
  const char* Text() const { return text_; }

private:
  char* text_ = nullptr;
  bool ok_;
};

// The characters of ZEB_QRT_IN after the workspace directory's own text.
constexpr int kQrtSuffixLength = 24;

} // namespace

VEXOEnvironment* VEXOEnvironment::_pVariables = nullptr;

VEXOEnvironment::VEXOEnvironment() {
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // An entry whose "=" comes first names no variable and is refused.
    const VEXOResult ignored = Set(VEXOString(*entry));
    (void)ignored;
  }
}

VEXOEnvironment* VEXOEnvironment::GetEnv() {
  // Held once so that no handle a caller lets go of deletes it.
  static VEXOEnvironment* const snapshot = [] {
    VEXOEnvironment* environment = new VEXOEnvironment();
    environment->RaiseReference();
    _pVariables = environment;
    return environment;
  }();
  return snapshot;
}

VEXOResult VEXOEnvironment::GetVariable(const VEXOString& name, VEXOString& value) {
  const NarrowText narrow(name);
  if (!narrow.Ok())
    return VEXO_RESULT_FAILURE;
  const char* text = std::getenv(narrow.Text());
  if (text == nullptr)
    return VEXO_RESULT_FAILURE;
  value = VEXOString(text);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOEnvironment::GetVariable(const VEXOString& name, int& value) {
  VEXOString text;
  VEXOResult result = GetVariable(name, text);
  if (result.IsFailure())
    return result;
  int number = 0;
  result = VEXOStringToInteger(text, number);
  if (result.IsSuccess())
    value = number;
  return result;
}

VEXOResult VEXOEnvironment::GetVariable(const VEXOString& name, bool& value) {
  value = false;
  VEXOString text;
  const VEXOResult result = GetVariable(name, text);
  // A variable set to "maybe" gives false with success; only a failed read is reported.
  if (result.IsSuccess() && VEXOStringToBool(text, value).IsFailure())
    value = false;
  return result;
}

VEXOResult VEXOEnvironment::PutVariable(const VEXOString& name, const VEXOString& value) {
  const NarrowText narrowName(name);
  const NarrowText narrowValue(value);
  if (!narrowName.Ok() || !narrowValue.Ok())
    return VEXO_RESULT_FAILURE;
  // setenv copies both texts, so the narrow buffers may be released on return.
  return setenv(narrowName.Text(), narrowValue.Text(), 1) == 0 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOEnvironment::RemoveVariable(const VEXOString& name) {
  const NarrowText narrow(name);
  if (!narrow.Ok())
    return VEXO_RESULT_FAILURE;
  return unsetenv(narrow.Text()) == 0 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOEnvironment::GetPathEnvName(VEXOString& name) {
  name = VEXOString("PATH");
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOEnvironment::GetWorkspaceDirectory(VEXOString& directory) {
  VEXOString value;
  VEXOResult result = GetVariable(VEXOString("ZEB_IMAGE_DOS_DIR"), value);
  // A variable set to the empty text still counts as set, and ZEB_QRT_IN is then not consulted.
  if (result.IsSuccess()) {
    directory = value;
    return result;
  }
  result = GetVariable(VEXOString("ZEB_QRT_IN"), value);
  if (result.IsSuccess()) {
    // A 30-character value keeps its first 6: "/ws/ab" then loses "/ab" and gives "/ws". A value
    // of 24 characters or fewer leaves an empty rest, which is returned with success.
    VEXOString rest = value.substring(0, std::max(value.length() - kQrtSuffixLength, 0));
    // Either separator: the value may be written in the host's form.
    const int separator = std::max(rest.lastIndexOf(static_cast<unsigned short>('\\')),
                                   rest.lastIndexOf(static_cast<unsigned short>('/')));
    if (separator >= 0)
      rest = rest.substring(0, separator);
    directory = rest;
  }
  return result;
}

VEXOResult VEXOEnvironment::FindSharedExternalLibrary(const VEXOString& name, VEXOString& directory) {
  VEXOSharedLibFileFinder finder(name);
  const VEXOResult result = finder.Find(directory);
  return directory.length() == 0 ? VEXOResult(VEXO_RESULT_FAILURE) : result;
}

// previous_ has to be declared before hadValue_, whose initialiser fills it.
VEXOEnvironmentVariableScoped::VEXOEnvironmentVariableScoped(const VEXOString& name, const VEXOString& value)
    : name_(name), previous_(), hadValue_(VEXOEnvironment::GetVariable(name, previous_).IsSuccess()) {
  // A name the platform refuses leaves the environment as it was, and so
  // does the restore in the destructor.
  const VEXOResult ignored = VEXOEnvironment::PutVariable(name, value);
  (void)ignored;
}

VEXOEnvironmentVariableScoped::~VEXOEnvironmentVariableScoped() {
  // hadValue_ keeps a variable that was set to the empty text apart from one that was not set.
  // Objects for the same name must go in reverse order of creation: if one saved "1" and a later
  // one saved "2", destroying the older first leaves "2" behind.
  const VEXOResult ignored =
      hadValue_ ? VEXOEnvironment::PutVariable(name_, previous_) : VEXOEnvironment::RemoveVariable(name_);
  (void)ignored;
}
