#ifndef VEXOBASE_DIAGNOSTICS_VEXOLOGGER_H
#define VEXOBASE_DIAGNOSTICS_VEXOLOGGER_H

#include <atomic>
#include <cstdio>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/core/VEXOExport.h>

class VEXOFilePath;
class VEXOOutputStream;

// A listener that writes every event at or above its threshold level as a
// text line (the event's GetFormattedDescription) on a stream it owns.
//
// A logger is idle until an Initialize takes a stream: idle, its threshold
// is 999 and it is not registered, so it writes nothing. The first
// successful Initialize wins; later ones change nothing until Finalize (or
// destruction) makes the logger idle again. A level of -1 takes the
// threshold from the environment variable "VEXOLogLevel", a level name
// (DEBUG, TEST, VERBOSE, MESSAGE, INFO, WARNING, ERROR, ASSERT, NONE, in any
// case) or a number; unset or unknown, it is 50 (messages and above).
//
//   VEXOLogger logger;
//   logger.Initialize(new VEXOStringOutputStream, -1);
//
// A copy refers to the same stream and threshold but is not registered (an
// assigned logger leaves the bus); the stream is deleted with the last of
// the loggers that share it. Register and
// finalize loggers in single-threaded phases; the bus delivers one event at
// a time.
class VEXOBASE_API VEXOLogger : public VEXCEventListener {
public:
  constexpr VEXOLogger() : threshold(VEXO_LEVEL_NONE), stream(nullptr), shared_(nullptr) {}
  VEXOLogger(const VEXOLogger& other);
  VEXOLogger& operator=(const VEXOLogger& other);

  // Writes the event on the stream when its level is at least the
  // threshold.
  void HandleEvent(VEXCEvent& event) override;
  // As Finalize.
  ~VEXOLogger() override;

  // Takes the stream (now owned), sets the threshold and adds the logger to
  // the bus in force; then writes the pending start-up warning
  // (LogInitializerNotCalled), if any, as a warning event. Nothing changes,
  // and the caller keeps the stream, when the logger already has one or
  // stream is null.
  virtual void Initialize(VEXOOutputStream* stream, VEXOEventLevel level);
  // Writes to the descriptor of the caller's C stream, which stays the
  // caller's to close; nothing for null.
  virtual void Initialize(std::FILE* file, VEXOEventLevel level);
  // Creates or truncates the file. A file that cannot be opened leaves the
  // logger idle; only an abort passes through.
  virtual void Initialize(VEXOFilePath& path, VEXOEventLevel level);
  // Back to idle: threshold 999, removed from the bus in force, stream
  // released.
  virtual void Finalize();

  VEXOOutputStream* GetOutputStream() const { return stream; }

  // Records that the host built its document before initialising the
  // system: every logger initialised afterwards first writes a warning that
  // says so. kernelSystems selects the text that names the system class of
  // each modeling kernel.
  static void LogInitializerNotCalled(bool kernelSystems);

protected:
  // Has the event write its line on stream. A VEXOFileOutputStream, which
  // does not buffer, gets the line put together first and in one write:
  // one system call per line, and no other writer's output can land inside
  // it. Every other stream (a caller's own among them) is handed to the
  // event's GetFormattedDescription as it is.
  static void WriteLine(VEXCEvent& event, VEXOOutputStream* stream);
  // The level given, or for -1 the one named by "VEXOLogLevel".
  static VEXOEventLevel LevelFromEnvironment(VEXOEventLevel level);
  // The level named by the variable, converted to US-ASCII; false when the
  // variable is not set.
  static bool ReadLevel(const char* variable, VEXOEventLevel fallback, VEXOEventLevel& level);

  VEXOEventLevel threshold;
  // Owned (shared with copies); null while idle.
  VEXOOutputStream* stream;

private:
  class SharedStream;

  void Release();

  SharedStream* shared_;

  static std::atomic<bool> _bWriteInitMessage;
  static std::atomic<const char*> _pInitMessage;
};

#endif
