#ifndef VEXOBASE_PLUGINS_VEXOLIBRARYMANAGER_H
#define VEXOBASE_PLUGINS_VEXOLIBRARYMANAGER_H

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/plugins/VEXOLibrary.h>
#include <vexobase/text/VEXOString.h>

class VEXOTraloLibrary;

// The process-wide registry of libraries, so that a module is loaded once
// however many translators ask for it.
//
// Libraries are registered under their narrow name; names are compared
// without regard to case ("VEXOPerf" and "VEXOPERF" are one library). The
// registry holds one reference to each library it knows and keeps it, with
// its module, until FreeLibraries finds that nobody else holds it. The
// registry is made on first use and lives until the process ends; modules
// still registered then are not finalised: hosts call FreeLibraries before
// they stop.
//
// Not synchronised: use it on one thread at a time.
class VEXOBASE_API VEXOLibraryManager {
public:
  VEXOLibraryManager() = delete;

  // Finalises every library that only the registry still holds (its
  // termination entry point runs, then its module is freed when it is
  // unloadable) and takes it out of the registry, in the registry's slot
  // order. Libraries held elsewhere stay registered and loaded. Always
  // VEXO_RESULT_SUCCESS.
  static VEXOResult FreeLibraries();

private:
  friend class VEXOTraloLibrary;

  using Registry = VEXOHashMap<VEXOString, VEXOLibraryHandle>;

  // The library registered under the name, else a new library with the
  // three names, registered. A registered library keeps the entry points it
  // was created with. Nothing is loaded.
  static VEXOResult CreateLibrary(const VEXOString& name, const VEXOString& initFunction,
                                  const VEXOString& termFunction, VEXOLibrary*& library);
  // Registers the library under its narrow name unless that name is
  // registered already, which changes nothing. VEXO_RESULT_INVALID_ARGUMENT
  // for null, else success.
  static VEXOResult AddLibrary(VEXOLibrary* library);

  // Built for 12 libraries on first use, never destroyed.
  static Registry& Libraries();

  static Registry* _libraries;
};

#endif
