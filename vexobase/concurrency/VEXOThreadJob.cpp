/*
 * Defines the virtual destructor through which derived jobs can be deleted.
 */
#include <vexobase/concurrency/VEXOThreadJob.h>

VEXOThreadJob::~VEXOThreadJob() = default;
