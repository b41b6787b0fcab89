#ifndef VEXOBASE_MODELDATA_GK_NEST_H
#define VEXOBASE_MODELDATA_GK_NEST_H

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/Gk_String.h>

class Gk_Observable;
class Gk_ROString;
class VEXOOption;
class VEXORoloNode;
class VEXOStreamFormatter;

// The process-wide tree of folders in which modules publish observable
// values and named options, addressed by "/" separated paths. The last
// component of a path names an item (an option or an observable); those
// before it name folders below the root "/":
//
//   Gk_Nest::fetchObservable("reader/step/progress", true)
//     the observable "progress" in the folder "step" of the folder "reader"
//
// A walk matches each folder name as a whole leading component of what is
// left of the path ("step" matches "step/progress", not "steps/..."); a
// leading "/" is optional and consumed by the root. At each level the first
// matching child is taken; the walk stops there when no "/" is left behind
// it, or at the folder where no child matches. With create, each further
// component followed by a "/" then becomes a new folder. What is left is
// the item name. So a path that equals a folder's path leads into that
// folder with an empty item name, and a path that goes on with "/" right
// after a folder ("a//b", "//x") names an item of that folder whose name
// begins with "/": nothing below the root is reached by "//x".
//
// These static functions take no lock and are for set-up on one thread;
// code that may run in parallel goes through Gk_ObservableDoc (and
// Gk_Observable::fetch), which hold the registry lock. Each lookup is a
// cancellation point (Gk_ErrMgr::checkAbort).
//
// A Gk_Nest holds the items of one folder. Copies share the two arrays;
// the folder (VEXORoloNode) owns what they point to.
class VEXOBASE_API Gk_Nest : public VEXOAllocated {
public:
  Gk_Nest();
  Gk_Nest(const Gk_Nest& other) = default;
  Gk_Nest& operator=(const Gk_Nest& other) = default;
  virtual ~Gk_Nest();

  // The folder's options and observables in the order they were made; the
  // arrays returned share storage with the folder's.
  VEXODynamicArray<VEXOOption*> getOptions() const { return options_; }
  VEXODynamicArray<Gk_Observable*> getObservables() const { return observables_; }

  // The root folder "/", made on first use; it lives until unload.
  static VEXORoloNode* fetchRoot();
  // The folder that path leads to (see above), never null; path is
  // advanced past the folders consumed, so that what is left of it is the
  // item name.
  static Gk_Nest* fetch(Gk_ROString* path, bool create);
  // The option named by the last component in the folder named by the
  // others; with create, missing folders and a missing (untyped) option
  // are made. Null when absent and not created. Option names are compared
  // in their ASCII form, "_" standing for each character outside ASCII;
  // when names repeat, the option made last wins.
  static VEXOOption* GetOption(const Gk_ROString& path, bool create);
  // The same for observables, compared by name (getValue); when names
  // repeat, the observable made first wins. A new observable has no type.
  static Gk_Observable* fetchObservable(const Gk_ROString& path, bool create);
  // The tree has no text form: writes nothing.
  static void serialize(VEXOStreamFormatter& f);

protected:
  VEXODynamicArray<VEXOOption*> options_;
  VEXODynamicArray<Gk_Observable*> observables_;
};

// A folder of the tree: its items, its child folders in the order they
// were made, and its name. A folder owns its children and items; destroying
// it destroys the children first, then the options from last to first,
// then the observables from last to first.
class VEXOBASE_API VEXORoloNode : public Gk_Nest {
public:
  explicit VEXORoloNode(const Gk_String& name);
  ~VEXORoloNode() override;

  VEXORoloNode(const VEXORoloNode&) = delete;
  VEXORoloNode& operator=(const VEXORoloNode&) = delete;

  const Gk_String& getName() const { return name_; }
  VEXODynamicArray<VEXORoloNode*> getChildren() const { return children_; }

private:
  friend class Gk_Nest;

  // The first child whose name is the leading component of path, with path
  // advanced past it and its "/"; null, path unchanged, when none.
  VEXORoloNode* matchChild(Gk_ROString& path) const;
  // Appends a new child folder and returns it.
  VEXORoloNode* addChild(const Gk_String& name);

  VEXODynamicArray<VEXORoloNode*> children_;
  Gk_String name_;
};

#endif
