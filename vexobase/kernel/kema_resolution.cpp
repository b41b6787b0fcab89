/*
 * Stores two resolutions for each thread and three call counters for the whole process. A set
 * changes the calling thread's value alone, and the next get there returns it. The init calls only
 * add to their counters and read no resolution.
 */
#include <vexobase/kernel/kema_resolution.h>

#include <atomic>

namespace {

thread_local double absoluteResolution = 1e-6;
thread_local double fitResolution = 1e-3;

// Atomic because any thread may add; relaxed order is enough, as no other data depends on the
// counts.
std::atomic<std::int64_t> bs2CurveInits{0};
std::atomic<std::int64_t> bs3CurveInits{0};
std::atomic<std::int64_t> bs3SurfaceInits{0};

} // namespace

double kema_get_absolute_resolution() { return absoluteResolution; }

void kema_set_absolute_resolution(double value) { absoluteResolution = value; }

double kema_get_fit_resolution() { return fitResolution; }

void kema_set_fit_resolution(double value) { fitResolution = value; }

void bs2_curve_init() { bs2CurveInits.fetch_add(1, std::memory_order_relaxed); }

void bs3_curve_init() { bs3CurveInits.fetch_add(1, std::memory_order_relaxed); }

void bs3_surface_init() { bs3SurfaceInits.fetch_add(1, std::memory_order_relaxed); }

std::int64_t bs2_curve_init_count() { return bs2CurveInits.load(std::memory_order_relaxed); }

std::int64_t bs3_curve_init_count() { return bs3CurveInits.load(std::memory_order_relaxed); }

std::int64_t bs3_surface_init_count() { return bs3SurfaceInits.load(std::memory_order_relaxed); }
