#include <vexobase/plugins/VEXOLibrary.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>

#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/text/VEXOStringTokenizer.h>

namespace {

constexpr char kLibraryExtension[] = ".so";
constexpr unsigned short kSearchPathSeparator = ':';
constexpr unsigned short kDirectorySeparator = '/';

using EntryPoint = void (*)();

// The directory of AddDirectoryToPath in its platform form; empty when none
// is set.
char extraDirectory[VEXO_MAX_PLATFORM_PATH] = "";

// dlopen of directory/fileName; null when the joined path does not fit.
void* OpenIn(const char* directory, std::size_t directoryLength, const char* fileName) {
  char path[PATH_MAX];
  const int length =
      std::snprintf(path, sizeof path, "%.*s/%s", static_cast<int>(directoryLength), directory, fileName);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path)
    return nullptr;
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

// The module search described with the class.
void* OpenModule(const char* fileName) {
  if (std::strchr(fileName, '/') != nullptr)
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (extraDirectory[0] != '\0') {
    if (void* module = OpenIn(extraDirectory, std::strlen(extraDirectory), fileName))
      return module;
  }
  if (void* module = dlopen(fileName, RTLD_NOW | RTLD_LOCAL))
    return module;
  // Last, the directory of this library's own file.
  Dl_info self;
  if (dladdr(reinterpret_cast<void*>(&OpenModule), &self) == 0 || self.dli_fname == nullptr)
    return nullptr;
  const char* slash = std::strrchr(self.dli_fname, '/');
  if (slash == nullptr)
    return nullptr;
  return OpenIn(self.dli_fname, static_cast<std::size_t>(slash - self.dli_fname), fileName);
}

} // namespace

VEXOLibrary::VEXOLibrary(const VEXOString& name, const VEXOString& initFunction, const VEXOString& termFunction)
    : VEXOReferenceCount(0), module_(nullptr), name_(), unloadable_(true), initialized_(false),
      initializing_(false), initFunction_(initFunction), termFunction_(termFunction) {
  if (!MakeName(name, name_)) {
    const VEXOStringAsciiCharUtil full(name);
    VEXODebug::Printf("%s library name is too long and was truncated to %s.\n", static_cast<const char*>(full),
                      name_);
    VEXODebug::Printf("%s library will not be loaded.\n", static_cast<const char*>(full));
  }
}

VEXOLibrary::~VEXOLibrary() {
  const VEXOResult finalized = FinalizeAndUnload();
  (void)finalized;
}

bool VEXOLibrary::MakeName(const VEXOString& name, char (&buffer)[kNameSize]) {
  const VEXOStringAsciiCharUtil ascii(name);
  const char* converted = ascii;
  const char* text = converted != nullptr ? converted : "";
  const int length = std::snprintf(buffer, kNameSize, "%s", text);
  return length < kNameSize;
}

std::int64_t VEXOLibrary::RaiseReference() { return VEXOReferenceCount::RaiseReference(); }

std::int64_t VEXOLibrary::LowerReference() { return VEXOReferenceCount::LowerReference(); }

VEXOResult VEXOLibrary::LoadAndInitialize(bool) {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  if (!IsLoaded()) {
    if (name_[0] != '\0') {
      char fileName[kNameSize + sizeof kLibraryExtension];
      std::snprintf(fileName, sizeof fileName, "%s%s", name_, kLibraryExtension);
      module_ = OpenModule(fileName);
    }
    if (!IsLoaded()) {
      VEXOWarning::Printf("%s library not loaded.", name_);
      return VEXO_RESULT_FAILURE;
    }
  }
  if (!initialized_ && !initializing_) {
    // GetFunction finds the module loaded and the initialisation under way,
    // so the lookup does not start another one.
    initializing_ = true;
    if (RunEntryPoint(initFunction_))
      initialized_ = true;
    initializing_ = false;
  }
  return result;
}

VEXOResult VEXOLibrary::GetFunction(const VEXOString& name, void*& function) {
  const VEXOStringAsciiCharUtil symbol(name);
  const char* text = symbol;
  if (text == nullptr || text[0] == '\0')
    return VEXO_RESULT_INVALID_ARGUMENT;
  VEXOResult result = VEXO_RESULT_SUCCESS;
  if (!IsLoaded() || !initialized_)
    result = LoadAndInitialize(false);
  if (result.IsFailure())
    return result;
  function = dlsym(module_, text);
  if (function == nullptr) {
    VEXOError::Printf("No %s function in %s library.\n", text, name_);
    return VEXO_RESULT_FAILURE;
  }
  return result;
}

bool VEXOLibrary::RunEntryPoint(const VEXOString& name) {
  void* function = nullptr;
  if (GetFunction(name, function).IsFailure() || function == nullptr)
    return false;
  reinterpret_cast<EntryPoint>(function)();
  return true;
}

VEXOResult VEXOLibrary::FinalizeAndUnload() {
  if (!IsLoaded())
    return VEXO_RESULT_SUCCESS;
  // Without a termination entry point the mark stays set, so that a later
  // reload does not initialise the module a second time.
  if (initialized_ && RunEntryPoint(termFunction_))
    initialized_ = false;
  if (IsLoaded() && unloadable_) {
    dlclose(module_);
    module_ = nullptr;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLibrary::Load(const VEXOString& fileName) {
  if (fileName.length() == 0)
    return IsLoaded() ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
  char path[VEXO_MAX_PLATFORM_PATH];
  void* module = nullptr;
  if (VEXOFilePath(fileName).GetPlatformBuffer(path, sizeof path).IsSuccess())
    module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  // The object holds one reference to one module: the one it had goes,
  // unless it is to stay in the process for good.
  if (module_ != nullptr && unloadable_)
    dlclose(module_);
  module_ = module;
  return IsLoaded() ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOLibrary::GetArchSpecificActualName(const VEXOString& name, bool, VEXOString& fileName) {
  const VEXOStringAsciiCharUtil ascii(name);
  const char* text = ascii;
  if (text == nullptr || text[0] == '\0') {
    fileName = VEXOString();
    return VEXO_RESULT_SUCCESS;
  }
  fileName = VEXOString(text, VEXOString::CODEPAGE_NAME_ASCII) + VEXOString(kLibraryExtension);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLibrary::GetDirInPath(const VEXOString& name, bool isLibrary, VEXOString& directory) {
  VEXOString fileName = name;
  if (isLibrary) {
    const VEXOResult named = GetArchSpecificActualName(name, false, fileName);
    (void)named;
  }
  VEXOString variable;
  VEXOString searchPath;
  VEXOResult result = VEXOEnvironment::GetPathEnvName(variable);
  result &= VEXOEnvironment::GetVariable(variable, searchPath);
  if (result.IsFailure())
    return result;
  const VEXOStringTokenizer entries(searchPath, kSearchPathSeparator);
  for (int i = 0; i < entries.GetTokenCount(); ++i) {
    const VEXOString candidate = entries[i] + VEXOString(kDirectorySeparator);
    if (VEXOFilePath(candidate + fileName).DoesFileExist()) {
      VEXODebug::Printf("%s found: %s\n", static_cast<const char*>(VEXOStringAsciiCharUtil(fileName)),
                        static_cast<const char*>(VEXOStringAsciiCharUtil(candidate)));
      directory = candidate;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return VEXO_RESULT_FAILURE;
}

VEXOResult VEXOLibrary::CheckLoadability(VEXOString& name, bool, bool unloadable) {
  VEXOLibrary probe(name, VEXOString(), VEXOString());
  probe.SetUnloadable(unloadable);
  // The destructor finalises the probe: the module is freed again, or
  // stays loaded for good when it is not unloadable.
  return probe.LoadAndInitialize(false);
}

VEXOResult VEXOLibrary::AddDirectoryToPath(VEXOString& directory) {
  if (directory.length() == 0) {
    extraDirectory[0] = '\0';
    return VEXO_RESULT_SUCCESS;
  }
  char platform[VEXO_MAX_PLATFORM_PATH];
  if (VEXOFilePath(directory).GetPlatformBuffer(platform, sizeof platform).IsFailure())
    return VEXO_RESULT_FAILURE;
  std::memcpy(extraDirectory, platform, sizeof extraDirectory);
  return VEXO_RESULT_SUCCESS;
}
