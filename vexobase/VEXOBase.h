#ifndef VEXOBASE_VEXOBASE_H
#define VEXOBASE_VEXOBASE_H

// The whole public interface of VEXOBase. Translators may include this one
// header, or the header of each class family they use.

#include <vexobase/VEXOVersion.h>
#include <vexobase/core/VEXOExport.h>

// Core types
#include <vexobase/core/VEXOResult.h>

#endif
