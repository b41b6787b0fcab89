#include "ModuleEvents.h"

std::vector<std::string>& ModuleEvents() {
  static std::vector<std::string> events;
  return events;
}

// Called by the test modules; the program exports it to them.
extern "C" __attribute__((visibility("default"))) void VEXOTestModuleEvent(const char* event) {
  ModuleEvents().push_back(event);
}
