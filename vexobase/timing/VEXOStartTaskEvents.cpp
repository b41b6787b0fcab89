/*
 * Opens each phase of a translation by building an event that names the phase and, for some
 * phases, the file, path or entity concerned. The identifier handed to the base class is what the
 * timing logger matches with the end event, so its text has to agree on both sides. Clone uses the
 * protected copy constructors, and these differ in ownership: the file name is duplicated for each
 * event, while the texts of a repair event are shared pointers.
 */
#include <vexobase/timing/VEXOStartTaskEvents.h>

#include <cstdio>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOTextCopy.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

namespace {

// The name in the default code page with '_' for what it cannot hold; null
// for an empty name.
char* NarrowFileName(const VEXOString& name) {
  // A size of 1 is room for the terminator alone, so there is no text to convert.
  const int size = name.getConvertToMBCSSize();
  if (size <= 1)
    return nullptr;
  char* narrow = static_cast<char*>(VEXOMemoryManager::Allocate(static_cast<std::size_t>(size)));
  // Running out of memory throws, so that a null result can only mean an event without a name.
  if (narrow == nullptr)
    throw VEXOAllocException();
  // A failed conversion is treated like an empty name: the buffer is freed here, since no event
  // will own it, and no partial text gets out.
  if (name.convertToMBCS(narrow, size, nullptr, true, '_').IsFailure() || narrow[0] == '\0') {
    VEXOMemoryManager::Deallocate(narrow);
    return nullptr;
  }
  return narrow;
}

} // namespace

// The timing logger compares this identifier with the literal "Conversion" to keep the last run
// only, so the two texts must change together.
VEXCConversionTaskEvent::VEXCConversionTaskEvent()
    : VEXCStartTaskEvent("VEXCConversionTaskEvent", "Conversion", VEXO_LEVEL_MESSAGE) {}

VEXCConversionTaskEvent::VEXCConversionTaskEvent(const VEXCConversionTaskEvent& other)
    : VEXCStartTaskEvent(other) {}

VEXCEvent* VEXCConversionTaskEvent::Clone() const { return new VEXCConversionTaskEvent(*this); }

void VEXCConversionTaskEvent::Fire() {
  VEXCConversionTaskEvent event;
  VEXCEventBus::Fire(event);
}

// Inside the parentheses fileName is the parameter, outside them the member. The buffer made by
// NarrowFileName passes to the event, whose destructor frees it.
VEXOStartReadFileTaskEvent::VEXOStartReadFileTaskEvent(VEXOString& fileName)
    : VEXCStartTaskEvent("VEXOStartReadFileTaskEvent", "Read File", VEXO_LEVEL_MESSAGE),
      fileName(NarrowFileName(fileName)) {}

VEXOStartReadFileTaskEvent::VEXOStartReadFileTaskEvent(const char* fileName)
    : VEXCStartTaskEvent("VEXOStartReadFileTaskEvent", "Read File", VEXO_LEVEL_MESSAGE),
      fileName(VEXOCopyText(fileName)) {}

// The name is duplicated because both events free theirs on destruction; a shared pointer would be
// freed twice.
VEXOStartReadFileTaskEvent::VEXOStartReadFileTaskEvent(const VEXOStartReadFileTaskEvent& other)
    : VEXCStartTaskEvent(other), fileName(VEXOCopyText(other.fileName)) {}

// Every constructor has to fill fileName with memory from VEXOMemoryManager or with null, since
// this is the one place that frees it.
VEXOStartReadFileTaskEvent::~VEXOStartReadFileTaskEvent() { VEXOMemoryManager::Deallocate(fileName); }

VEXCEvent* VEXOStartReadFileTaskEvent::Clone() const { return new VEXOStartReadFileTaskEvent(*this); }

void VEXOStartReadFileTaskEvent::Fire(VEXOString& fileName) {
  VEXOStartReadFileTaskEvent event(fileName);
  VEXCEventBus::Fire(event);
}

void VEXOStartReadFileTaskEvent::Fire(const char* fileName) {
  VEXOStartReadFileTaskEvent event(fileName);
  VEXCEventBus::Fire(event);
}

VEXOStartReadEntitiesTaskEvent::VEXOStartReadEntitiesTaskEvent()
    // The event name is spelled so: listeners match it.
    : VEXCStartTaskEvent("VEXOStarReadEntitiesTaskEvent", "Read Entities", VEXO_LEVEL_MESSAGE) {}

VEXOStartReadEntitiesTaskEvent::VEXOStartReadEntitiesTaskEvent(const VEXOStartReadEntitiesTaskEvent& other)
    : VEXCStartTaskEvent(other) {}

VEXCEvent* VEXOStartReadEntitiesTaskEvent::Clone() const { return new VEXOStartReadEntitiesTaskEvent(*this); }

// The names depend on the argument, so the base class starts with empty ones and the body sets all
// three.
VEXOStartPreprocessDocumentEvent::VEXOStartPreprocessDocumentEvent(bool source)
    : VEXCStartTaskEvent("", "", VEXO_LEVEL_MESSAGE) {
  // Either task text has 29 characters, 30 with the terminator, and so fits into 32. "Start " adds
  // 6, giving 36 of the 40 bytes of the second buffer.
  char task[32];
  std::snprintf(task, sizeof task, "%s Document Preprocessing", source ? "Source" : "Target");
  char start[sizeof task + 8];
  std::snprintf(start, sizeof start, "Start %s", task);
  SetEventName(start);
  SetTaskName(start);
  // The identifier without "Start ", as the end event has it.
  SetTaskIdentifier(task);
}

VEXOStartPreprocessDocumentEvent::VEXOStartPreprocessDocumentEvent(const VEXOStartPreprocessDocumentEvent& other)
    : VEXCStartTaskEvent(other) {}

VEXCEvent* VEXOStartPreprocessDocumentEvent::Clone() const { return new VEXOStartPreprocessDocumentEvent(*this); }

VEXOStartPostprocessDocumentEvent::VEXOStartPostprocessDocumentEvent()
    : VEXCStartTaskEvent("Start Target Document Postprocessing", "Target Document Postprocessing",
                         VEXO_LEVEL_MESSAGE) {}

VEXOStartPostprocessDocumentEvent::VEXOStartPostprocessDocumentEvent(
    const VEXOStartPostprocessDocumentEvent& other)
    : VEXCStartTaskEvent(other) {}

VEXCEvent* VEXOStartPostprocessDocumentEvent::Clone() const {
  return new VEXOStartPostprocessDocumentEvent(*this);
}

VEXOStartWriteFileTaskEvent::VEXOStartWriteFileTaskEvent(VEXOFilePath& path)
    : VEXCStartTaskEvent("Writing File", "File Write", VEXO_LEVEL_MESSAGE), path(path) {}

VEXOStartWriteFileTaskEvent::VEXOStartWriteFileTaskEvent(const VEXOStartWriteFileTaskEvent& other)
    : VEXCStartTaskEvent(other), path(other.path) {}

VEXCEvent* VEXOStartWriteFileTaskEvent::Clone() const { return new VEXOStartWriteFileTaskEvent(*this); }

// The thread is read at construction, so the event must be built on the thread that does the
// repair.
VEXOStartTranslateRepairEvent::VEXOStartTranslateRepairEvent(const char* entityType, const char* representation,
                                                             int entityNumber, VEXOEventLevel level)
    : VEXCStartTaskEvent("VEXOStartTranslateRepairEvent", "Repair", level), entityType(entityType),
      representation(representation), entityNumber(entityNumber),
      threadId(VEXOSingletonThreadPool::GetCurrentThreadID()) {}

// threadId is copied and not asked for again, so a clone made on a listener's thread still names
// the repairing thread.
VEXOStartTranslateRepairEvent::VEXOStartTranslateRepairEvent(const VEXOStartTranslateRepairEvent& other)
    : VEXCStartTaskEvent(other), entityType(other.entityType), representation(other.representation),
      entityNumber(other.entityNumber), threadId(other.threadId) {}

VEXCEvent* VEXOStartTranslateRepairEvent::Clone() const { return new VEXOStartTranslateRepairEvent(*this); }

void VEXOStartTranslateRepairEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  // Both texts go to the formatter as plain pointers, so one missing text suppresses the whole
  // line.
  if (entityType == nullptr || representation == nullptr)
    return;
  VEXOStreamFormatter f(stream);
  // Representation "Brep", type "Face", number 12 and thread 3 give "Brep Face[12] {3}".
  f << representation << " " << entityType << "[" << static_cast<int>(entityNumber) << "] {"
    << static_cast<int>(threadId) << "}" << f.endl;
}

void VEXOStartTranslateRepairEvent::Fire(const char* entityType, const char* representation, int entityNumber) {
  VEXOStartTranslateRepairEvent event(entityType, representation, entityNumber, VEXO_LEVEL_VERBOSE);
  VEXCEventBus::Fire(event);
}
