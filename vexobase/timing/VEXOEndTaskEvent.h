#ifndef VEXOBASE_TIMING_VEXOENDTASKEVENT_H
#define VEXOBASE_TIMING_VEXOENDTASKEVENT_H

#include <cstdint>
#include <ctime>

#include <vexobase/common/VEXCTaskEvent.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOString.h>

class VEXOFileHeader;

// The events that close the phases of a translation and carry their
// result. Each is a timed end event (kind VEXO_TASK_END) whose task
// identifier pairs it with the start event of its phase
// (VEXOStartTaskEvents.h). Loggers print them as result blocks, every line
// ended by the formatter's end-of-line object; the separator line is
// kSeparator, 80 dashes:
//
//   --------------------------------------------------------------------------------
//   Entity Reading Result : Success
//   --------------------------------------------------------------------------------
//
//   class                             event name                    task identifier
//   VEXOEndTaskEvent                  given                         given
//   VEXOEndReadFileTaskEvent          "File Reading"                "Read File"
//   VEXOEndReadEntitiesTaskEvent      "Entity Reading"              "Read Entities"
//   VEXOEndPreprocessDocumentEvent    "Source Document Preprocessing" (or Target), the same
//   VEXOEndPostprocessDocumentEvent   "Target Document Postprocessing", the same
//   VEXOEndTranslationTaskEvent       "Translation"                 "Translation"
//   VEXOEndWriteFileTaskEvent         "File Write"                  "File Write"
//   VEXOEndOptionsTaskEvent           "Options logging"             "Options"
//
// All have level 50 and are not silent, except a VEXOEndTaskEvent built
// directly, whose level and silence are given. Events are built on the
// sender's stack; a bus that keeps one holds a Clone, which copies every
// field (the file header of the read-file event is shared, not copied).
class VEXOBASE_API VEXOEndTaskEvent : public VEXCTaskEvent {
public:
  static constexpr const char* kSeparator =
      "--------------------------------------------------------------------------------";

  VEXOEndTaskEvent(VEXOResult& result, const char* eventName, const char* taskName, VEXOEventLevel level,
                   bool silent);
  VEXOEndTaskEvent(long code, const char* eventName, const char* taskName, VEXOEventLevel level, bool silent);

  // Nothing when silent; otherwise the separator, "<event name> Result :
  // <message of the result>", the separator.
  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;
  VEXOTaskEventKind GetKind() const override;

  VEXOResult getTaskResult() const { return result; }
  void setTaskResult(VEXOResult& taskResult) { result = taskResult; }
  bool IsSilent() const { return silent; }

  // Sends an event built from the arguments on the bus in force, but only
  // while task timing is on (VEXOTimingLogger::SetUp): without it nobody
  // pairs the events, and none is sent.
  static void Fire(VEXOResult& result, const char* eventName, const char* taskName, VEXOEventLevel level,
                   bool silent);

protected:
  VEXOEndTaskEvent(const VEXOEndTaskEvent& other);

  // The text of GetFormattedDescription, on a formatter.
  void WriteResult(VEXOStreamFormatter& f) const;

  VEXOResult result;
  bool silent;
};

// The end of reading the source file, with the header read from it. The
// header is not owned and must outlive the event and its clones; it may be
// null. The event writes the header of every model (not the result):
//
//   -------------------------Source File Header Information-------------------------
//   Model 1                  (only when the header has several models)
//   <the header's rows>
//   ...
//   --------------------------------------------------------------------------------
//
// nothing when the header is null or has no rows in any model. The header
// is left with model 0 selected.
class VEXOBASE_API VEXOEndReadFileTaskEvent : public VEXOEndTaskEvent {
public:
  static constexpr const char* kHeaderBanner =
      "-------------------------Source File Header Information-------------------------";

  VEXOEndReadFileTaskEvent(VEXOResult& result, VEXOFileHeader* header);
  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  VEXOFileHeader* GetHeader() const { return header; }

protected:
  VEXOEndReadFileTaskEvent(const VEXOEndReadFileTaskEvent& other);

  VEXOFileHeader* header;
};

class VEXOBASE_API VEXOEndReadEntitiesTaskEvent : public VEXOEndTaskEvent {
public:
  explicit VEXOEndReadEntitiesTaskEvent(VEXOResult& result);
  VEXCEvent* Clone() const override;

protected:
  VEXOEndReadEntitiesTaskEvent(const VEXOEndReadEntitiesTaskEvent& other);
};

// The end of preprocessing the source document (source true) or the target
// document; pairs with VEXOStartPreprocessDocumentEvent of the same flag.
class VEXOBASE_API VEXOEndPreprocessDocumentEvent : public VEXOEndTaskEvent {
public:
  VEXOEndPreprocessDocumentEvent(VEXOResult& result, bool source);
  VEXCEvent* Clone() const override;

protected:
  VEXOEndPreprocessDocumentEvent(const VEXOEndPreprocessDocumentEvent& other);
};

class VEXOBASE_API VEXOEndPostprocessDocumentEvent : public VEXOEndTaskEvent {
public:
  explicit VEXOEndPostprocessDocumentEvent(VEXOResult& result);
  VEXCEvent* Clone() const override;

protected:
  VEXOEndPostprocessDocumentEvent(const VEXOEndPostprocessDocumentEvent& other);
};

// The end of the translation, stamped with the local time it was built at:
//
//   Finish Time : Tue Mar  4 10:15:02 2025
//   (an empty line)
//   <the result block of VEXOEndTaskEvent, "Translation Result : ...">
//   Failed Entities : 7      (when the result is not a complete success and
//   <separator>               a count was given)
//   End Translation of Part Definition Document In Assembly   (partInAssembly)
//   <separator>                                                (partInAssembly)
class VEXOBASE_API VEXOEndTranslationTaskEvent : public VEXOEndTaskEvent {
public:
  // failedEntities -1: no count.
  VEXOEndTranslationTaskEvent(VEXOResult& result, bool partInAssembly, int failedEntities = -1);
  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  const std::tm& GetFinishTime() const { return finishTime; }
  int GetFailedEntities() const { return failedEntities; }
  bool IsPartInAssembly() const { return partInAssembly; }

  // Send an event without a count on the bus in force, whether task timing
  // is on or not.
  static void Fire(VEXOResult& result, bool partInAssembly);
  static void Fire(long code, bool partInAssembly);

private:
  VEXOEndTranslationTaskEvent(const VEXOEndTranslationTaskEvent& other);

  std::tm finishTime;
  std::int32_t failedEntities;
  bool partInAssembly;
};

// The end of writing the target file:
//
//   Output File "out.stp" is Successfully Written
//   Output File "out.stp" Writing is Aborted                (VEXO_RESULT_ABORTED)
//   Output File "out.stp" Writing has Failed with code16777217   (any other code)
//   <separator>
//
// An empty name leaves out the quoted name and its blank. Characters of the
// name outside US-ASCII are written as '*'.
class VEXOBASE_API VEXOEndWriteFileTaskEvent : public VEXOEndTaskEvent {
public:
  VEXOEndWriteFileTaskEvent(const VEXOString& fileName, VEXOResult& result);
  void GetFormattedDescription(VEXOOutputStream* stream) override;

  const VEXOString& GetFileName() const { return fileName; }

protected:
  VEXOEndWriteFileTaskEvent(const VEXOEndWriteFileTaskEvent& other);
  VEXCEvent* Clone() const override;

  // Writes on the stream of each GetFormattedDescription call; holds no
  // stream between calls.
  VEXOStreamFormatter formatter;
  VEXOString fileName;
};

// The end of logging a translator's options. A translator derives from it
// and writes its options in GetFormattedDescription; it also overrides
// Clone, so that a queued copy writes them too.
class VEXOBASE_API VEXOEndOptionsTaskEvent : public VEXOEndTaskEvent {
public:
  explicit VEXOEndOptionsTaskEvent(VEXOResult& result);
  void GetFormattedDescription(VEXOOutputStream* stream) override = 0;

protected:
  VEXOEndOptionsTaskEvent(const VEXOEndOptionsTaskEvent& other);
};

#endif
