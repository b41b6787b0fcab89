#ifndef VEXO_TOOL_VXTTRANSFORM_H
#define VEXO_TOOL_VXTTRANSFORM_H

#include "VxtRecords.h"

class Gk_ObsWraper;
class VEXOMorph3D;

// Carries every record into the target unit and through the morph, and
// marks the records whose values cannot be translated (unset, a zero
// vector, a negative length or count): points are scaled by unitFactor and
// moved by the morph, vectors turned by it, lengths scaled by unitFactor
// and the morph's scale.
//
// When the thread pool has workers the records are split into chunks, one
// job each, and the multi-threaded bus queues whatever the jobs raise until
// they are all done. Nothing here reports a record: the marks are read
// afterwards in record order, so that the messages come in the same order
// whatever the number of threads. Every record is a cancellation point; an
// abort taken by any job stops the others and is raised here, on the
// calling thread, as VEXOAbortException once all jobs have ended.
// Progress goes to progress in records done, from the jobs' threads.
void TransformVxtRecords(VxtRecords& records, double unitFactor, const VEXOMorph3D& morph, Gk_ObsWraper& progress);

#endif
