#ifndef VEXOBASE_TIMING_VEXOPROGRESSEVENTS_H
#define VEXOBASE_TIMING_VEXOPROGRESSEVENTS_H

#include <cstdint>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCTaskEvent.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>

// The start of one stage of a conversion (see VEXCConversionStageEvent),
// with the pool thread it comes from.
class VEXOBASE_API VEXOConversionStageEvent : public VEXCConversionStageEvent {
public:
  // threadId is the calling thread's pool index
  // (VEXOSingletonThreadPool::GetCurrentThreadID).
  VEXOConversionStageEvent(char* stage, int stageIndex, double progress, bool lastStage);
  VEXCEvent* Clone() const override;

  int GetThreadID() const { return threadId; }

protected:
  VEXOConversionStageEvent(const VEXOConversionStageEvent& other);

  std::int32_t threadId;
};

// The progress of a component of another maker, as a fraction of its work.
// Not timed; event name "VEXOThirdPartyProgressEvent", level 50.
class VEXOBASE_API VEXOThirdPartyProgressEvent : public VEXCEvent {
public:
  explicit VEXOThirdPartyProgressEvent(double progress);
  VEXCEvent* Clone() const override;

  // Always success.
  VEXOResult GetProgress(double& out) const;

  // Builds one and sends it on the bus in force.
  static void Fire(double progress);

protected:
  VEXOThirdPartyProgressEvent(const VEXOThirdPartyProgressEvent& other);

  double progress;
};

#endif
