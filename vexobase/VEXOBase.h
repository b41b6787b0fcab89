#ifndef VEXOBASE_VEXOBASE_H
#define VEXOBASE_VEXOBASE_H

// The whole public interface of VEXOBase. Translators may include this one
// header, or the header of each class family they use.

#include <vexobase/VEXOVersion.h>

// Core types
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOArray.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOObject.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/core/VEXOUseCounted.h>

// Concurrency and memory
#include <vexobase/concurrency/VEXOAtomicCounter.h>
#include <vexobase/concurrency/VEXOMemoryBound.h>
#include <vexobase/concurrency/VEXOMemoryManager.h>
#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/concurrency/VEXONewHandler.h>
#include <vexobase/concurrency/VEXOReadersWritersLock.h>

// Modeling kernel layer
#include <vexobase/kernel/VEXOKemaKernel.h>
#include <vexobase/kernel/kema_error.h>
#include <vexobase/kernel/kema_memory.h>
#include <vexobase/kernel/kema_resolution.h>
#include <vexobase/kernel/mutex_resource.h>
#include <vexobase/kernel/safe_base.h>
#include <vexobase/kernel/thread_work_base.h>

#endif
