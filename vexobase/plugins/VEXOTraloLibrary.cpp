#include <vexobase/plugins/VEXOTraloLibrary.h>

#include <vexobase/plugins/VEXOLibraryManager.h>

VEXOTraloLibrary::VEXOTraloLibrary(const VEXOString& name, const VEXOString& initFunction,
                                   const VEXOString& termFunction, bool unloadable)
    : name_(name), initFunction_(initFunction), termFunction_(termFunction), library_(), unloadable_(unloadable) {}

VEXOTraloLibrary::VEXOTraloLibrary(const VEXOTraloLibrary& other) = default;

VEXOTraloLibrary& VEXOTraloLibrary::operator=(const VEXOTraloLibrary& other) = default;

VEXOTraloLibrary::~VEXOTraloLibrary() = default;

VEXOResult VEXOTraloLibrary::Load() {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  if (!library_.IsValid()) {
    VEXOLibrary* library = nullptr;
    result &= VEXOLibraryManager::CreateLibrary(name_, initFunction_, termFunction_, library);
    if (library != nullptr) {
      library_ = VEXOLibraryHandle(library);
      library->SetUnloadable(unloadable_);
      result &= library->LoadAndInitialize(false);
    }
  }
  if (!library_.IsValid())
    result &= VEXO_RESULT_FAILURE;
  return result;
}

VEXOResult VEXOTraloLibrary::GetFunction(const VEXOString& name, void*& function) {
  VEXOResult result = Load();
  if (result.IsSuccess() && library_.IsValid())
    result &= library_->GetFunction(name, function);
  return result;
}

void VEXOTraloLibrary::SetUnloadable(bool unloadable) {
  unloadable_ = unloadable;
  if (library_.IsValid())
    library_->SetUnloadable(unloadable);
}
