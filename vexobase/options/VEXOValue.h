#ifndef VEXOBASE_OPTIONS_VEXOVALUE_H
#define VEXOBASE_OPTIONS_VEXOVALUE_H

// Typed values live in values/, below the streams' users that print them
// and the containers that key on them; this path of the options subsystem
// stays valid for callers.
#include <vexobase/values/VEXOValue.h>

#endif
