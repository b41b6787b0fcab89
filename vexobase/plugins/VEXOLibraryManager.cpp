#include <vexobase/plugins/VEXOLibraryManager.h>

#include <vexobase/core/VEXODynamicArray.h>

VEXOLibraryManager::Registry* VEXOLibraryManager::_libraries = nullptr;

VEXOLibraryManager::Registry& VEXOLibraryManager::Libraries() {
  if (_libraries == nullptr)
    _libraries = new Registry(12);
  return *_libraries;
}

VEXOResult VEXOLibraryManager::CreateLibrary(const VEXOString& name, const VEXOString& initFunction,
                                             const VEXOString& termFunction, VEXOLibrary*& library) {
  // Looked up under the key it would be registered with: a name that is cut
  // or not ASCII finds the library registered for it instead of making a
  // second one that the registry would refuse.
  char narrow[VEXOLibrary::kNameSize];
  VEXOLibrary::MakeName(name, narrow);
  VEXOLibraryHandle registered;
  if (Libraries().Get(VEXOString(narrow, VEXOString::CODEPAGE_NAME_ASCII), registered)) {
    library = registered;
    return VEXO_RESULT_SUCCESS;
  }
  VEXOLibrary* created = new VEXOLibrary(name, initFunction, termFunction);
  VEXOResult result = VEXO_RESULT_SUCCESS;
  result &= AddLibrary(created);
  library = created;
  return result;
}

VEXOResult VEXOLibraryManager::AddLibrary(VEXOLibrary* library) {
  if (library == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  const VEXOString key(library->GetLibraryName(), VEXOString::CODEPAGE_NAME_ASCII);
  Registry& libraries = Libraries();
  // A refused insertion must not take and drop the only reference, which
  // would delete the caller's library.
  if (libraries.Find(key) < 0)
    libraries.Insert(key, VEXOLibraryHandle(library));
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOLibraryManager::FreeLibraries() {
  if (_libraries == nullptr)
    return VEXO_RESULT_SUCCESS;
  Registry& libraries = *_libraries;
  VEXODynamicArray<VEXOString> unheld;
  for (int slot = 0; slot < libraries.GetSlotCount(); ++slot) {
    if (libraries.IsUsed(slot) && libraries.GetValue(slot).IsLastCall())
      unheld.add(libraries.GetKey(slot));
  }
  for (int i = 0; i < unheld.size(); ++i) {
    // The library is finalised once it is out of the registry, so that a
    // termination entry point that uses the registry finds it consistent.
    VEXOLibraryHandle library;
    libraries.Get(unheld[i], library);
    libraries.Remove(unheld[i]);
  }
  return VEXO_RESULT_SUCCESS;
}
