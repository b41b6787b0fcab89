// A module without entry points, for the plug-in tests: it exports one
// function and depends on nothing.

extern "C" int BareValue() { return 42; }
