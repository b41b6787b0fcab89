#ifndef VEXOBASE_MODELDATA_GK_OBSWRAPER_H
#define VEXOBASE_MODELDATA_GK_OBSWRAPER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/modeldata/Gk_CPUTime.h>
#include <vexobase/text/Gk_String.h>

class Gk_Observable;

// The handle through which a module reports an observable value: made by
// Gk_ObservableDoc::addObservable or fetchObservable for a path, it sends
// each value to the observers attached to the observable there.
//
//   Gk_ObsWraper progress = Gk_ObservableDoc::addObservable("reader/progress", Gk_Observer::Progress);
//   progress.setMax(entities);
//   for (int i = 0; i < entities; ++i) { ...; progress.setDone(i + 1); }
//   progress.setOver();
//
// Each setter but setEntityCallback first writes a debug line "<path> : <value>"
// on the debug stream (Gk_ObservableDoc::installDebugStream), indented by
// the progress phases open: setMax writes "<path>( start) : <max>" and
// indents the lines after it, setOver ends the indentation and writes
// "<path>( over) : <seconds>". Then each attached observer of the type the
// setter serves receives the value; the others receive the plain notify().
// A wrapper whose path did not exist writes its debug lines and notifies
// nobody.
//
// Phases are timed on the pool's main thread only: setMax starts the timer
// of this wrapper and setOver reports the seconds since; on worker threads
// setOver reports 0.
//
// The setters take no lock on the observers: attach them before the work
// starts. They may be called from several threads at once; the debug
// lines of different threads then interleave line by line.
class VEXOBASE_API Gk_ObsWraper : public VEXOAllocated {
public:
  // No observable, empty name.
  Gk_ObsWraper();
  // The observable is not owned; null makes a wrapper that notifies nobody.
  Gk_ObsWraper(Gk_Observable* observable, const Gk_String& name);
  Gk_ObsWraper(const Gk_ObsWraper& other) = default;
  Gk_ObsWraper& operator=(const Gk_ObsWraper& other) = default;
  ~Gk_ObsWraper();

  // The path the wrapper was made for.
  const Gk_String& getName() const { return name_; }
  Gk_Observable* getObservable() const { return observable_; }

  // Progress observers.
  void setMax(int max);
  void setDone(int done);
  void setOver();
  void setIntInfo(int value);
  void setDoubleInfo(double value);
  void setStringInfo(Gk_String value);

  // Integer, real, text and entity-callback observers.
  void setInt(int value);
  void setDouble(double value);
  void setString(Gk_String value);
  void setEntityCallback(void* first, void* second);

private:
  Gk_String name_;
  Gk_Observable* observable_;
  Gk_CPUTime timer_;
};

#endif
