#ifndef VEXOBASE_PLUGINS_VEXOTRALOLIBRARY_H
#define VEXOBASE_PLUGINS_VEXOTRALOLIBRARY_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/plugins/VEXOLibrary.h>
#include <vexobase/text/VEXOString.h>

// What a translator keeps of a plug-in library: the library's name and
// entry-point names, and a handle to the one VEXOLibrary of that name in
// the registry of VEXOLibraryManager, taken on the first Load. Objects
// naming the same library share it: its module is loaded and initialised
// once.
//
//   VEXOTraloLibrary reader("MyReader", "InitReader", "TermReader", true);
//   void* read = nullptr;
//   if (reader.GetFunction("ReadFile", read).IsSuccess()) ...
//
// Copies share the library. Letting go of the last copy leaves the library
// registered and loaded until VEXOLibraryManager::FreeLibraries.
class VEXOBASE_API VEXOTraloLibrary : public VEXOAllocated {
public:
  // Stores the names and the unloadable mark; loads nothing.
  VEXOTraloLibrary(const VEXOString& name, const VEXOString& initFunction, const VEXOString& termFunction,
                   bool unloadable);
  VEXOTraloLibrary(const VEXOTraloLibrary& other);
  VEXOTraloLibrary& operator=(const VEXOTraloLibrary& other);
  virtual ~VEXOTraloLibrary();

  // The first call takes the library from the registry (made there when it
  // is new), gives it this object's unloadable mark and loads and
  // initialises it; the failure of that load is the result, and the library
  // is kept all the same. Once a library is held, success at once: a module
  // still missing is tried again by GetFunction.
  VEXOResult Load();
  // Load, then the library's GetFunction.
  VEXOResult GetFunction(const VEXOString& name, void*& function);
  // Stores the mark, and hands it to the library when one is held.
  void SetUnloadable(bool unloadable);

  // The library held; empty before the first Load.
  const VEXOLibraryHandle& GetLibrary() const { return library_; }

private:
  VEXOString name_;
  VEXOString initFunction_;
  VEXOString termFunction_;
  VEXOLibraryHandle library_;
  bool unloadable_;
};

#endif
