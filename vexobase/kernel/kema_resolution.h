#ifndef VEXOBASE_KERNEL_KEMA_RESOLUTION_H
#define VEXOBASE_KERNEL_KEMA_RESOLUTION_H

#include <cstdint>

// Internal to the library, like every header of the kernel stand-in but
// VEXOKemaKernel.h: not installed, not exported (see kema_export.h).

// The kernel's per-thread resolutions and the start-up calls of its spline
// modules, as the library's stand-in provides them.

// The calling thread's absolute and fit resolutions (1e-6 and 1e-3 when a
// thread starts).
double kema_get_absolute_resolution();
void kema_set_absolute_resolution(double value);
double kema_get_fit_resolution();
void kema_set_fit_resolution(double value);

// Make the spline modules take the calling thread's resolutions.
void bs2_curve_init();
void bs3_curve_init();
void bs3_surface_init();

// Test hooks: how often each start-up call was made since load, over all
// threads.
std::int64_t bs2_curve_init_count();
std::int64_t bs3_curve_init_count();
std::int64_t bs3_surface_init_count();

#endif
