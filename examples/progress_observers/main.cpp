// Progress between a module and its host:
//
//   progress_observers
//
// The module publishes named values in the process-wide observable
// registry, by path, and reports through the wrappers it gets back; it
// knows nothing of who watches. The host attaches observers to those paths
// before the work starts and detaches them after. An observer receives the
// values of its own type; notifications come on the thread that reports,
// so an observer that parallel jobs report to must be thread-safe.

#include <vexobase/VEXOBase.h>

#include <cstdio>

namespace {

// The module's side.
constexpr char kProgressPath[] = "ExampleReader/read/progress";
constexpr char kEntitiesPath[] = "ExampleReader/read/entities";

void publishProgress() {
  (void)Gk_ObservableDoc::addObservable(kProgressPath, Gk_Observer::Progress);
  (void)Gk_ObservableDoc::addObservable(kEntitiesPath, Gk_Observer::IntValue);
}

void readEntities(int count) {
  Gk_ObsWraper progress = Gk_ObservableDoc::fetchObservable(kProgressPath);
  Gk_ObsWraper entities = Gk_ObservableDoc::fetchObservable(kEntitiesPath);
  progress.setMax(count);
  for (int i = 1; i <= count; ++i) {
    // ... read entity i ...
    if (i % 100 == 0)
      progress.setDone(i);
  }
  progress.setOver();
  entities.setInt(count);
}

// The host's side.
class PrintedProgress : public Gk_ProgressObserver {
public:
  void setMax(int max) override {
    max_ = max;
    std::printf("reading: 0 of %d\n", max);
  }
  void setDone(int done) override { std::printf("reading: %d of %d\n", done, max_); }
  // The seconds since setMax, measured on the main thread.
  void setOver(double) override { std::printf("reading: over\n"); }

private:
  int max_ = 0;
};

class PrintedCount : public Gk_IntObserver {
public:
  void setInt(int value) override { std::printf("entities read: %d\n", value); }
};

} // namespace

int main() {
  publishProgress();
  PrintedProgress progress;
  PrintedCount count;
  // Attaching fails for a path without an observable, or an observer of
  // another type than the value.
  if (!Gk_ObservableDoc::attachObserver(kProgressPath, &progress) ||
      !Gk_ObservableDoc::attachObserver(kEntitiesPath, &count))
    return 1;
  readEntities(400);

  // Observers are the host's: detach them before they go.
  (void)Gk_ObservableDoc::removeObserver(kProgressPath, &progress);
  (void)Gk_ObservableDoc::removeObserver(kEntitiesPath, &count);
  readEntities(400);
  std::printf("after detaching: nothing more\n");
  return 0;
}
