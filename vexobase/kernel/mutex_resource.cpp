/*
 * Forwards acquire and release to a std::mutex, ignoring the kind.
 */
#include <vexobase/kernel/mutex_resource.h>

mutex_resource::mutex_resource(int /*kind*/) {}

void mutex_resource::acquire() { mutex_.lock(); }

void mutex_resource::release() { mutex_.unlock(); }
