// A translator module for the plug-in tests: initialisation and termination
// entry points that report to the test program, and one exported function.

// Defined by the test program, which exports it to the modules it loads.
extern "C" void VEXOTestModuleEvent(const char* event);

extern "C" void InitializeTranslator() { VEXOTestModuleEvent("VEXOTestTranslator init"); }

extern "C" void TerminateTranslator() { VEXOTestModuleEvent("VEXOTestTranslator term"); }

extern "C" int TranslatorAdd(int a, int b) { return a + b; }
