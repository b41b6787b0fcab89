/*
 * Builds and copies the timed events that mark phases of work. Constructors pass their names down
 * to VEXCTaskEvent, which keeps bounded copies and seeds the identifier from the task name. Each
 * class overrides Clone with its own type, so a copy made through a base pointer keeps the derived
 * data.
 */
#include <vexobase/common/VEXCTaskEvent.h>

#include <cstring>

VEXCTaskEvent::VEXCTaskEvent(const char* eventName, const char* taskName, VEXOEventLevel level)
    : VEXCEvent(eventName, level) {
  CopyName(taskName_, taskName);
  // Copies the name after it was cut, so a 200-character task name leaves the same 127 characters
  // and terminator in both buffers.
  std::memcpy(taskIdentifier_, taskName_, sizeof(taskIdentifier_));
}

VEXCTaskEvent::VEXCTaskEvent(const VEXCTaskEvent& other) : VEXCEvent(other) {
  std::memcpy(taskName_, other.taskName_, sizeof(taskName_));
  std::memcpy(taskIdentifier_, other.taskIdentifier_, sizeof(taskIdentifier_));
}

bool VEXCTaskEvent::IsTimed() const { return true; }

VEXCEvent* VEXCTaskEvent::Clone() const { return new VEXCTaskEvent(*this); }

// The pointer is valid only while this event lives, and writing through it changes the event.
unsigned int VEXCTaskEvent::GetTaskIdentifier(char*& identifier) const {
  identifier = taskIdentifier_;
  return 0;
}

VEXCTaskEvent::VEXOTaskEventKind VEXCTaskEvent::GetKind() const { return VEXO_TASK_START; }

// Leaves the identifier alone, so a renamed task still pairs under the old one.
void VEXCTaskEvent::SetTaskName(const char* taskName) { CopyName(taskName_, taskName); }

void VEXCTaskEvent::SetTaskIdentifier(const char* identifier) { CopyName(taskIdentifier_, identifier); }

VEXCStartTaskEvent::VEXCStartTaskEvent(const char* eventName, const char* taskName, VEXOEventLevel level)
    : VEXCTaskEvent(eventName, taskName, level) {}

VEXCStartTaskEvent::VEXCStartTaskEvent(const VEXCStartTaskEvent& other) : VEXCTaskEvent(other) {}

VEXCEvent* VEXCStartTaskEvent::Clone() const { return new VEXCStartTaskEvent(*this); }

VEXCConversionStageEvent::VEXCConversionStageEvent(char* stage, int stageIndex, double progress, bool lastStage)
    : VEXCStartTaskEvent("VEXCConversionStageEvent", stage, VEXO_LEVEL_MESSAGE), stageIndex_(stageIndex),
      progress_(progress), lastStage_(lastStage) {}

VEXCConversionStageEvent::VEXCConversionStageEvent(const VEXCConversionStageEvent& other)
    : VEXCStartTaskEvent(other), stageIndex_(other.stageIndex_), progress_(other.progress_),
      lastStage_(other.lastStage_) {}

VEXCEvent* VEXCConversionStageEvent::Clone() const { return new VEXCConversionStageEvent(*this); }
