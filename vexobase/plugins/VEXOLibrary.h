#ifndef VEXOBASE_PLUGINS_VEXOLIBRARY_H
#define VEXOBASE_PLUGINS_VEXOLIBRARY_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// One dynamically loaded module (a translator, a performance monitor): its
// name, the names of its initialisation and termination entry points, and
// the platform's handle of the loaded module.
//
// The name carries no extension: the module file is the name followed by
// ".so". It is kept as US-ASCII text of at most 63 characters; a longer
// name is cut, and the cut name is the one loaded.
//
// Where a module is looked for, in this order:
//   1. the directory given to AddDirectoryToPath, when one is set;
//   2. the platform's own search (dlopen: LD_LIBRARY_PATH, the run paths,
//      the linker cache, the system directories);
//   3. the directory that libVEXOBase itself was loaded from, so that the
//      modules installed beside the library (VEXOPerf) are found both in an
//      installed prefix and in the build tree without any setting.
// A name holding a "/" is a path and is opened as it stands.
//
// Entry points are functions without arguments whose result is not used.
// The initialisation entry point runs once, on the first load or lookup;
// the termination entry point runs when the library is finalised, after
// which the module is freed unless it was marked not unloadable: such a
// module stays in the process for good.
//
// Objects are shared through VEXOLibraryHandle; the registry of
// VEXOLibraryManager holds one reference to each library it knows. Nothing
// here is synchronised: load, finalise and free on one thread at a time.
// Nothing throws; failures are results and messages.
class VEXOBASE_API VEXOLibrary : public VEXOReferenceCount {
public:
  // Room for the US-ASCII name and its terminating NUL.
  static constexpr int kNameSize = 64;

  // Stores the names; nothing is loaded. A name of 64 characters or more is
  // cut to its first 63, with the debug messages "%s library name is too
  // long and was truncated to %s.\n" and "%s library will not be loaded.\n".
  VEXOLibrary(const VEXOString& name, const VEXOString& initFunction, const VEXOString& termFunction);
  // As FinalizeAndUnload.
  ~VEXOLibrary() override;

  VEXOLibrary(const VEXOLibrary&) = delete;
  VEXOLibrary& operator=(const VEXOLibrary&) = delete;

  // As VEXOReferenceCount; the new count.
  std::int64_t RaiseReference() override;
  std::int64_t LowerReference() override;

  // Loads the module by its name when it is not loaded, then runs the
  // initialisation entry point unless it has run already. A module that
  // cannot be loaded gives the warning "%s library not loaded." and
  // VEXO_RESULT_FAILURE; a missing initialisation entry point is no failure
  // here (it is tried again on the next lookup). The flag has no effect.
  VEXOResult LoadAndInitialize(bool reserved = false);
  // The address of the exported function `name`, loading and initialising
  // the module first when needed. An empty name: VEXO_RESULT_INVALID_ARGUMENT,
  // function untouched, no message. A missing export: function set to null,
  // the error "No %s function in %s library.\n" and VEXO_RESULT_FAILURE.
  VEXOResult GetFunction(const VEXOString& name, void*& function);
  // Runs the termination entry point of an initialised module, then frees
  // the module when it is unloadable. Always VEXO_RESULT_SUCCESS.
  VEXOResult FinalizeAndUnload();
  // Loads the module from this file name or path exactly as given, without
  // the search above and without adding ".so", replacing the module held
  // before (which is let go unless it is not unloadable). Neither
  // initialisation nor message; an empty text does nothing. Success when a
  // module is loaded afterwards.
  VEXOResult Load(const VEXOString& fileName);

  bool IsLoaded() const { return module_ != nullptr; }
  void SetUnloadable(bool unloadable) { unloadable_ = unloadable; }
  bool IsUnloadable() const { return unloadable_; }
  bool IsInitialized() const { return initialized_; }
  // The US-ASCII name, NUL-terminated.
  const char* GetLibraryName() const { return name_; }

  // The module file of a library name: the name as US-ASCII text followed
  // by ".so"; the empty text for an empty name. Always success. The flag
  // has no effect.
  static VEXOResult GetArchSpecificActualName(const VEXOString& name, bool reserved, VEXOString& fileName);
  // The first directory of the search path ("PATH", split at ":", empty
  // entries kept) that holds the library name + ".so" (isLibrary) or the
  // program `name`, with its closing "/": the debug message
  // "%s found: %s\n" and success. Failure, directory untouched, when the
  // search path is not set or no entry holds the file.
  static VEXOResult GetDirInPath(const VEXOString& name, bool isLibrary, VEXOString& directory);
  // Whether the library of this name can be loaded: a library without
  // entry points is loaded and finalised again. With unloadable false the
  // module stays in the process afterwards. Success or failure (with the
  // warning of LoadAndInitialize). The first flag has no effect.
  static VEXOResult CheckLoadability(VEXOString& name, bool reserved, bool unloadable);
  // Makes this directory the one extra directory that the module search
  // tries first, in place of any set before; the empty text takes it away.
  // Failure, with the directory set before kept, when the text has no
  // platform form or is too long for one.
  static VEXOResult AddDirectoryToPath(VEXOString& directory);

private:
  friend class VEXOLibraryManager;

  // The narrow name of a library: the first 63 US-ASCII characters of
  // `name`, NUL-terminated (empty when no converter can be had). False when
  // the name had to be cut.
  static bool MakeName(const VEXOString& name, char (&buffer)[kNameSize]);

  // Calls the entry point of that name when the module exports it.
  bool RunEntryPoint(const VEXOString& name);

  void* module_;
  char name_[kNameSize];
  bool unloadable_;
  bool initialized_;
  bool initializing_;
  VEXOString initFunction_;
  VEXOString termFunction_;
};

class VEXOBASE_API VEXOLibraryHandle : public VEXOTypedHandle<VEXOLibrary> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
