#ifndef VEXOBASE_MODELDATA_GK_OBSERVABLEDOC_H
#define VEXOBASE_MODELDATA_GK_OBSERVABLEDOC_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/modeldata/Gk_ObsWraper.h>
#include <vexobase/modeldata/Gk_Observer.h>

class Gk_ROString;
class VEXOOutputStream;
class VEXOString;

// The front end of the observable registry: the process-wide tree of
// Gk_Nest, walked and changed under one registry lock, so that modules on
// several threads may publish and fetch observables and attach observers
// at the same time.
//
// A module publishes a value with addObservable and reports through the
// wrapper it returns; a host attaches its observers by path before the
// work starts:
//
//   Gk_ObservableDoc::addObservable("reader/progress", Gk_Observer::Progress);
//   ...
//   Gk_ObservableDoc::attachObserver("reader/progress", &hostBar);
//   ...
//   Gk_ObsWraper progress = Gk_ObservableDoc::fetchObservable("reader", "progress");
//   progress.setMax(100);
//
// Paths are those of Gk_Nest. Every lookup is a cancellation point
// (Gk_ErrMgr::checkAbort) and may throw VEXOAbortException.
class VEXOBASE_API Gk_ObservableDoc {
public:
  Gk_ObservableDoc() = delete;

  // The observable of the path, made with its folders when missing, now of
  // the given type; the wrapper carries the path.
  static Gk_ObsWraper addObservable(const Gk_ROString& path, Gk_Observer::Type type);
  // The path in ASCII, "_" standing for each character outside ASCII.
  static Gk_ObsWraper addObservable(const VEXOString& path, Gk_Observer::Type type);
  static Gk_ObsWraper addObservable(const char* path, Gk_Observer::Type type);

  // A wrapper for path, followed by "/" and leaf when leaf is not null;
  // its observable is null when none is there. Nothing is made.
  static Gk_ObsWraper fetchObservable(const Gk_ROString& path, const char* leaf = nullptr);

  // False when no observable is at the path, when the observer is null or
  // of another type than the observable, or when it is already attached.
  static bool attachObserver(const Gk_ROString& path, Gk_Observer* observer);
  // False under the same conditions, or when the observer was not attached.
  static bool removeObserver(const Gk_ROString& path, Gk_Observer* observer);
  // Detaches every observer of the observable at the path, if any.
  static void removeAllObserver(const Gk_ROString& path);

  // Sets the stream of the debug lines written by the wrappers' setters and
  // returns the previous one; null (the state at load) writes nothing. The
  // stream is not owned and must outlive its installation.
  static VEXOOutputStream* installDebugStream(VEXOOutputStream* stream);
};

#endif
