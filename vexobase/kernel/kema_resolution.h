#ifndef VEXOBASE_KERNEL_KEMA_RESOLUTION_H
#define VEXOBASE_KERNEL_KEMA_RESOLUTION_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>

// The kernel's per-thread resolutions and the start-up calls of its spline
// modules, as the library's stand-in provides them.

// The calling thread's absolute and fit resolutions (1e-6 and 1e-3 when a
// thread starts).
VEXOBASE_API double kema_get_absolute_resolution();
VEXOBASE_API void kema_set_absolute_resolution(double value);
VEXOBASE_API double kema_get_fit_resolution();
VEXOBASE_API void kema_set_fit_resolution(double value);

// Make the spline modules take the calling thread's resolutions.
VEXOBASE_API void bs2_curve_init();
VEXOBASE_API void bs3_curve_init();
VEXOBASE_API void bs3_surface_init();

// How often each start-up call was made since load, over all threads.
VEXOBASE_API std::int64_t bs2_curve_init_count();
VEXOBASE_API std::int64_t bs3_curve_init_count();
VEXOBASE_API std::int64_t bs3_surface_init_count();

#endif
