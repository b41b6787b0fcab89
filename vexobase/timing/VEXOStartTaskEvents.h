#ifndef VEXOBASE_TIMING_VEXOSTARTTASKEVENTS_H
#define VEXOBASE_TIMING_VEXOSTARTTASKEVENTS_H

#include <cstdint>

#include <vexobase/common/VEXCTaskEvent.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOString.h>

// The events that open the phases of a translation. Each is a timed start
// event (kind VEXO_TASK_START) whose task identifier pairs it with the end
// event of the same phase (VEXOEndTaskEvent.h); the timing logger measures
// the time between them. They are built on the sender's stack and sent
// with their Fire or with VEXCEventBus::Fire; a bus that keeps one holds a
// Clone. Except for the repair event they write their event name and a
// line feed.
//
//   class                              event name                        task identifier
//   VEXCConversionTaskEvent            "VEXCConversionTaskEvent"          "Conversion"
//   VEXOStartReadFileTaskEvent         "VEXOStartReadFileTaskEvent"       "Read File"
//   VEXOStartReadEntitiesTaskEvent     "VEXOStarReadEntitiesTaskEvent"    "Read Entities"
//   VEXOStartPreprocessDocumentEvent   "Start Source Document Preprocessing"  "Source Document Preprocessing"
//                                      (or Target)
//   VEXOStartPostprocessDocumentEvent  "Start Target Document Postprocessing" "Target Document Postprocessing"
//   VEXOStartWriteFileTaskEvent        "Writing File"                     "File Write"
//   VEXOStartTranslateRepairEvent      "VEXOStartTranslateRepairEvent"    "Repair" (ignored by the timing logger)
//
// The level is 50 (VEXO_LEVEL_MESSAGE) except for the repair event.

// The start of a whole conversion.
class VEXOBASE_API VEXCConversionTaskEvent : public VEXCStartTaskEvent {
public:
  VEXCConversionTaskEvent();
  VEXCEvent* Clone() const override;

  // Builds one and sends it on the bus in force.
  static void Fire();

protected:
  VEXCConversionTaskEvent(const VEXCConversionTaskEvent& other);
};

// The start of reading the source file; carries the file's name as
// narrow text.
class VEXOBASE_API VEXOStartReadFileTaskEvent : public VEXCStartTaskEvent {
public:
  // The name in the default code page, characters it cannot hold becoming
  // '_'; an empty name gives none.
  explicit VEXOStartReadFileTaskEvent(VEXOString& fileName);
  // A copy of the name; null or empty gives none.
  explicit VEXOStartReadFileTaskEvent(const char* fileName);
  ~VEXOStartReadFileTaskEvent() override;
  VEXCEvent* Clone() const override;

  // The event's own copy of the name; null when it has none.
  const char* GetFileName() const { return fileName; }

  static void Fire(VEXOString& fileName);
  static void Fire(const char* fileName);

protected:
  VEXOStartReadFileTaskEvent(const VEXOStartReadFileTaskEvent& other);

  // Owned.
  char* fileName;

private:
  VEXOStartReadFileTaskEvent& operator=(const VEXOStartReadFileTaskEvent&) = delete;
};

// The start of reading the entities of the source.
class VEXOBASE_API VEXOStartReadEntitiesTaskEvent : public VEXCStartTaskEvent {
public:
  VEXOStartReadEntitiesTaskEvent();
  VEXCEvent* Clone() const override;

protected:
  VEXOStartReadEntitiesTaskEvent(const VEXOStartReadEntitiesTaskEvent& other);
};

// The start of preprocessing the source document (source true) or the
// target document.
class VEXOBASE_API VEXOStartPreprocessDocumentEvent : public VEXCStartTaskEvent {
public:
  explicit VEXOStartPreprocessDocumentEvent(bool source);
  VEXCEvent* Clone() const override;

protected:
  VEXOStartPreprocessDocumentEvent(const VEXOStartPreprocessDocumentEvent& other);
};

// The start of postprocessing the target document.
class VEXOBASE_API VEXOStartPostprocessDocumentEvent : public VEXCStartTaskEvent {
public:
  VEXOStartPostprocessDocumentEvent();
  VEXCEvent* Clone() const override;

protected:
  VEXOStartPostprocessDocumentEvent(const VEXOStartPostprocessDocumentEvent& other);
};

// The start of writing the target file; carries a copy of its path.
class VEXOBASE_API VEXOStartWriteFileTaskEvent : public VEXCStartTaskEvent {
public:
  explicit VEXOStartWriteFileTaskEvent(VEXOFilePath& path);
  VEXCEvent* Clone() const override;

  const VEXOFilePath& GetPath() const { return path; }

protected:
  VEXOStartWriteFileTaskEvent(const VEXOStartWriteFileTaskEvent& other);

  VEXOFilePath path;
};

// The start of repairing one entity during translation, on the pool thread
// that does it. The texts are not copied: they must outlive the event and
// its clones. With both texts set the event writes
// "<representation> <entity type>[<number>] {<thread>}" and a line feed;
// otherwise nothing.
class VEXOBASE_API VEXOStartTranslateRepairEvent : public VEXCStartTaskEvent {
public:
  // threadId is the calling thread's pool index
  // (VEXOSingletonThreadPool::GetCurrentThreadID).
  VEXOStartTranslateRepairEvent(const char* entityType, const char* representation, int entityNumber,
                                VEXOEventLevel level);
  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  const char* GetEntityType() const { return entityType; }
  const char* GetRepresentation() const { return representation; }
  int GetEntityNumber() const { return entityNumber; }
  int GetThreadID() const { return threadId; }

  // Sends one of level 30 (VEXO_LEVEL_VERBOSE) on the bus in force.
  static void Fire(const char* entityType, const char* representation, int entityNumber);

protected:
  VEXOStartTranslateRepairEvent(const VEXOStartTranslateRepairEvent& other);

  const char* entityType;
  const char* representation;
  std::int32_t entityNumber;
  std::int32_t threadId;
};

#endif
