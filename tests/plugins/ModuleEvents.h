#ifndef VEXOBASE_TESTS_PLUGINS_MODULEEVENTS_H
#define VEXOBASE_TESTS_PLUGINS_MODULEEVENTS_H

// What the test modules report from their entry points ("VEXOTestTranslator
// init", "VEXOTestTranslator term"), in order. The list lives in the test
// program, so it survives the module being freed.

#include <string>
#include <vector>

std::vector<std::string>& ModuleEvents();

#endif
