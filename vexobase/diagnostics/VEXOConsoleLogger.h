#ifndef VEXOBASE_DIAGNOSTICS_VEXOCONSOLELOGGER_H
#define VEXOBASE_DIAGNOSTICS_VEXOCONSOLELOGGER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXOLogger.h>

class VEXOFileOutputStream;

// The process-wide logger of the console: events of level 70 (warnings
// from the print channel) and above go to standard error, the others to
// standard output.
//
// It is idle until the host calls SetUp once; it then stays active until
// the library is unloaded. The threshold is the one given to SetUp (-1 for
// 50), unless the environment variable "VEXOConsoleTracesLevel" is set: then
// it is the level that variable names, and a name that no level has
// silences the console. The streams over descriptors 1 and 2 never close
// them.
class VEXOBASE_API VEXOConsoleLogger : public VEXOLogger {
public:
  constexpr VEXOConsoleLogger() : out(nullptr), err(nullptr) {}
  VEXOConsoleLogger(const VEXOConsoleLogger&) = delete;
  VEXOConsoleLogger& operator=(const VEXOConsoleLogger&) = delete;

  void HandleEvent(VEXCEvent& event) override;
  // Leaves the bus and deletes both streams.
  ~VEXOConsoleLogger() override;

  // The overloads of VEXOLogger keep their meaning; Finalize silences the
  // console logger and keeps its streams, so it stays silent.
  using VEXOLogger::Initialize;
  // Builds the streams, sets the threshold and joins the bus in force;
  // nothing once the streams exist.
  virtual void Initialize(VEXOEventLevel level);

  // Initialize(level) of the process-wide instance.
  static void SetUp(VEXOEventLevel level);

protected:
  bool IsInitialized() const { return out != nullptr || err != nullptr; }

  // Standard output and standard error; owned, null until initialised.
  VEXOFileOutputStream* out;
  VEXOFileOutputStream* err;

private:
  // Built before any initialiser runs (its constructor is constant), so
  // SetUp may be called from any static initialiser.
  static VEXOConsoleLogger _console;
};

#endif
