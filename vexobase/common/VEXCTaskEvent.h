#ifndef VEXOBASE_COMMON_VEXCTASKEVENT_H
#define VEXOBASE_COMMON_VEXCTASKEVENT_H

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/core/VEXOExport.h>

// An event that opens or closes a phase of work (a task). Task events are
// timed, and carry the task's name and the identifier by which a listener
// pairs the start of a task with its end; the identifier starts as the name.
class VEXOBASE_API VEXCTaskEvent : public VEXCEvent {
public:
  enum VEXOTaskEventKind {
    VEXO_TASK_START = 0,
    VEXO_TASK_END = 1,
  };

  VEXCTaskEvent(const char* eventName, const char* taskName, VEXOEventLevel level);

  bool IsTimed() const override;
  VEXCEvent* Clone() const override;

  // Hands out the event's own identifier text; returns 0, success.
  virtual unsigned int GetTaskIdentifier(char*& identifier) const;
  // A task event that is not an end event opens its task.
  virtual VEXOTaskEventKind GetKind() const;

  const char* GetTaskName() const { return taskName_; }

protected:
  VEXCTaskEvent(const VEXCTaskEvent& other);

  void SetTaskName(const char* taskName);
  void SetTaskIdentifier(const char* identifier);

private:
  char taskName_[kNameSize];
  // Handed out through a non-const pointer, as callers expect, without
  // making the accessor a mutator.
  mutable char taskIdentifier_[kNameSize];
};

// The event that announces the start of a task (kind VEXO_TASK_START).
class VEXOBASE_API VEXCStartTaskEvent : public VEXCTaskEvent {
public:
  VEXCStartTaskEvent(const char* eventName, const char* taskName, VEXOEventLevel level);

  VEXCEvent* Clone() const override;

protected:
  VEXCStartTaskEvent(const VEXCStartTaskEvent& other);
};

// The start of one stage of a conversion: the stage's name (also the task
// name, so the end of the stage pairs with it), its index in the conversion,
// the fraction of the conversion done when it starts, and whether it is the
// last stage.
class VEXOBASE_API VEXCConversionStageEvent : public VEXCStartTaskEvent {
public:
  VEXCConversionStageEvent(char* stage, int stageIndex, double progress, bool lastStage);

  VEXCEvent* Clone() const override;

  int GetStageIndex() const { return stageIndex_; }
  double GetProgress() const { return progress_; }
  bool IsLastStage() const { return lastStage_; }

protected:
  VEXCConversionStageEvent(const VEXCConversionStageEvent& other);

private:
  int stageIndex_;
  double progress_;
  bool lastStage_;
};

#endif
