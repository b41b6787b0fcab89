/*
 * Writes bus events to standard output or standard error. SetUp initialises the single static
 * instance, which builds its streams and settles the threshold before it joins the bus, so
 * HandleEvent finds both ready.
 */
#include <vexobase/diagnostics/VEXOConsoleLogger.h>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/files/VEXOFileDescriptor.h>
#include <vexobase/files/VEXOFileOutputStream.h>

namespace {

VEXOFileOutputStream* StreamOver(int descriptor) {
  return new VEXOFileOutputStream(new VEXOFileDescriptor(descriptor, VEXOFileDescriptor::IOModeWrite));
}

} // namespace

VEXOConsoleLogger VEXOConsoleLogger::_console;

VEXOConsoleLogger::~VEXOConsoleLogger() {
  // Leaves the bus first, so that it is no longer a listener when its streams are deleted.
  VEXCEventBus::GetEventBus()->RemoveListener(this);
  delete out;
  delete err;
  out = nullptr;
  err = nullptr;
}

void VEXOConsoleLogger::HandleEvent(VEXCEvent& event) {
  // With threshold 50, level 49 is dropped, 50 goes to standard output and 70 to standard error.
  if (!IsInitialized() || event.GetEventLevel() < threshold)
    return;
  VEXOFileOutputStream* target = event.GetEventLevel() >= VEXO_LEVEL_WARNING ? err : out;
  if (target != nullptr)
    WriteLine(event, target);
}

void VEXOConsoleLogger::Initialize(VEXOEventLevel level) {
  if (IsInitialized())
    return;
  out = StreamOver(1);
  err = StreamOver(2);
  if (!ReadLevel("VEXOConsoleTracesLevel", VEXO_LEVEL_NONE, threshold))
    threshold = level == VEXO_LEVEL_FROM_ENVIRONMENT ? VEXO_LEVEL_MESSAGE : level;
  VEXCEventBus::GetEventBus()->AddListener(this);
}

void VEXOConsoleLogger::SetUp(VEXOEventLevel level) { _console.Initialize(level); }
