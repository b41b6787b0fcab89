/*
 * Carries the progress of a conversion as two kinds of bus event. A stage event notes its pool
 * thread while it is being built, so it has to be built on the thread it reports. Clone goes
 * through the protected copy constructor, which copies that number, so a clone made on another
 * thread still names the first one.
 */
#include <vexobase/timing/VEXOProgressEvents.h>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>

VEXOConversionStageEvent::VEXOConversionStageEvent(char* stage, int stageIndex, double progress, bool lastStage)
    : VEXCConversionStageEvent(stage, stageIndex, progress, lastStage),
      threadId(VEXOSingletonThreadPool::GetCurrentThreadID()) {}

VEXOConversionStageEvent::VEXOConversionStageEvent(const VEXOConversionStageEvent& other)
    : VEXCConversionStageEvent(other), threadId(other.threadId) {}

VEXCEvent* VEXOConversionStageEvent::Clone() const { return new VEXOConversionStageEvent(*this); }

VEXOThirdPartyProgressEvent::VEXOThirdPartyProgressEvent(double progress)
    : VEXCEvent("VEXOThirdPartyProgressEvent", VEXO_LEVEL_MESSAGE), progress(progress) {}

VEXOThirdPartyProgressEvent::VEXOThirdPartyProgressEvent(const VEXOThirdPartyProgressEvent& other)
    : VEXCEvent(other), progress(other.progress) {}

VEXCEvent* VEXOThirdPartyProgressEvent::Clone() const { return new VEXOThirdPartyProgressEvent(*this); }

VEXOResult VEXOThirdPartyProgressEvent::GetProgress(double& out) const {
  out = progress;
  return VEXO_RESULT_SUCCESS;
}

void VEXOThirdPartyProgressEvent::Fire(double progress) {
  VEXOThirdPartyProgressEvent event(progress);
  // The event ends with this call, so a listener that keeps it needs a Clone.
  VEXCEventBus::Fire(event);
}
