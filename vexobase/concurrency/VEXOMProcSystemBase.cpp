/*
 * Holds the process-wide multi-process settings in static variables that the accessors read and
 * write directly. The settings are independent of each other: SetMultiProcessMode(true) leaves the
 * processor count as it was, which is 1 unless it has been set.
 */
#include <vexobase/concurrency/VEXOMProcSystemBase.h>

unsigned int VEXOMProcSystemBase::_nProcessorsToUse = 1;
bool VEXOMProcSystemBase::_isMultiProcOn = false;
bool VEXOMProcSystemBase::_isSlaveProcess = false;
bool VEXOMProcSystemBase::_debugInSingleProcess = false;

unsigned int VEXOMProcSystemBase::GetNumberOfProcessorsToUse() { return _nProcessorsToUse; }

void VEXOMProcSystemBase::SetNumberOfProcessorsToUse(unsigned int count) { _nProcessorsToUse = count; }

bool VEXOMProcSystemBase::IsMultiProcessAllowed() { return _isMultiProcOn; }

void VEXOMProcSystemBase::SetMultiProcessMode(bool on) { _isMultiProcOn = on; }

bool VEXOMProcSystemBase::IsSlaveProcess() { return _isSlaveProcess; }

void VEXOMProcSystemBase::SetAsSlaveProcess() { _isSlaveProcess = true; }

bool VEXOMProcSystemBase::IsDebugInSingleProcess() { return _debugInSingleProcess; }
