/*
 * Converts the records in place, either on the calling thread or in chunks on the thread pool.
 * TransformVxtRecords fills one Work that all jobs share and gives each job a Chunk, a range of
 * its own, so records need no lock; only the counter and the abort flag in Work are atomic. Work,
 * the job and the chunks live on the caller's stack or in its local array, which is why the
 * function waits for the jobs before it returns.
 */
#include "VxtTransform.h"

#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/concurrency/VEXOThreadJob.h>
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/diagnostics/VEXOMTEventBus.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/math/VEXOVector.h>
#include <vexobase/modeldata/Gk_ObsWraper.h>

#include <atomic>
#include <cmath>

namespace {

// Fewer records than this per chunk cost more in jobs than they gain.
constexpr int kSmallestChunk = 1024;
// Chunks per worker, so that a worker that is slowed down holds up little.
constexpr int kChunksPerWorker = 4;
// Records between two progress reports of a job.
constexpr int kProgressStep = 4096;

// A record that gets a problem mark keeps its values as read; only good records are converted.
void transformRecord(VxtRecord& record, double unitFactor, const VEXOMorph3D& morph) {
  double* v = record.value;
  switch (record.type) {
  case 'P':
  case 'V':
    // NaN in the first value marks the whole record as unset. It needs isnan, because NaN compares
    // equal to nothing, itself included.
    if (std::isnan(v[0])) {
      record.problem = VxtProblem::Unset;
    } else if (v[0] == kUnsetDouble || v[1] == kUnsetDouble || v[2] == kUnsetDouble) {
      record.problem = VxtProblem::UnsetCoordinate;
    } else if (record.type == 'V' && VEXOVector(v).Magnitude() == 0.0) {
      record.problem = VxtProblem::ZeroVector;
    } else {
      const bool isVector = record.type == 'V';
      // A vector is a direction, so the unit factor is left out. A point is scaled before the
      // morph, which puts the translation in the target unit: with factor 25.4, x = 1 enters the
      // morph as 25.4.
      const double factor = isVector ? 1.0 : unitFactor;
      VEXOPoint3D point(v[0] * factor, v[1] * factor, v[2] * factor);
      point.Transform(morph, isVector);
      for (int i = 0; i < 3; ++i)
        v[i] = point[i];
    }
    break;
  // Rotation and translation do not change a length: 3 with unit factor 10 and morph scale 2
  // becomes 60.
  case 'L':
    if (v[0] == kUnsetDouble)
      record.problem = VxtProblem::Unset;
    else if (v[0] < 0.0)
      record.problem = VxtProblem::NegativeValue;
    else
      v[0] *= unitFactor * morph.scaleFactor();
    break;
  case 'N':
    if (record.count == kUnsetInt)
      record.problem = VxtProblem::Unset;
    else if (record.count < 0)
      record.problem = VxtProblem::NegativeValue;
    break;
  }
}

// What the jobs of one transform share.
struct Work {
  VxtRecord* records;
  double unitFactor;
  const VEXOMorph3D* morph;
  Gk_ObsWraper* progress;
  std::atomic<int> done{0};
  // Set by the job that takes the abort, so that the others stop too: the
  // abort flag itself is cleared by the cancellation point that sees it.
  std::atomic<bool> aborted{false};
};

// The range is half open: begin belongs to the chunk, end does not.
struct Chunk {
  Work* work;
  int begin;
  int end;
};

class TransformJob : public VEXOThreadJob {
public:
  // Nothing may leave Run: the pool does not catch what a job throws.
  void Run(void* data) override {
    Chunk& chunk = *static_cast<Chunk*>(data);
    Work& work = *chunk.work;
    try {
      int reported = chunk.begin;
      for (int i = chunk.begin; i < chunk.end && !work.aborted.load(std::memory_order_relaxed); ++i) {
        Gk_ErrMgr::checkAbort();
        transformRecord(work.records[i], work.unitFactor, *work.morph);
        // Reports at each full step and at the chunk's end: a chunk of 5000 records reports 4096,
        // then the remaining 904.
        if (i + 1 - reported == kProgressStep || i + 1 == chunk.end) {
          // fetch_add returns the sum before the addition, so the step is added again to get the
          // total this job has reached.
          work.progress->setDone(work.done.fetch_add(i + 1 - reported) + i + 1 - reported);
          reported = i + 1;
        }
      }
      VEXOVerboseEvent::Fire("records %d to %d transformed on thread %d", chunk.begin + 1, chunk.end,
                             VEXOSingletonThreadPool::GetCurrentThreadID());
    } catch (const VEXOAbortException&) {
      work.aborted.store(true, std::memory_order_relaxed);
    }
  }
};

} // namespace

void TransformVxtRecords(VxtRecords& records, double unitFactor, const VEXOMorph3D& morph,
                         Gk_ObsWraper& progress) {
  const int count = records.size();
  Work work;
  work.records = records.getArray();
  work.unitFactor = unitFactor;
  work.morph = &morph;
  work.progress = &progress;
  progress.setMax(count);
  const int workers = VEXOSingletonThreadPool::IsReadyForUse() && VEXOSingletonThreadPool::IsMTEnabled()
                          ? VEXOSingletonThreadPool::GetThreadCount()
                          : 0;
  TransformJob job;
  if (workers == 0) {
    Chunk all = {&work, 0, count};
    job.Run(&all);
  } else {
    int chunkCount = workers * kChunksPerWorker;
    // With 4 workers and 10000 records, 16 chunks would hold 625 each, so 10000 / 1024 = 9 chunks
    // are made; 500 records give one.
    if (count / chunkCount < kSmallestChunk)
      chunkCount = count / kSmallestChunk > 0 ? count / kSmallestChunk : 1;
    // Filled completely before the first Enqueue, since the jobs keep pointers to its elements.
    VEXODynamicArray<Chunk> chunks;
    // One chunk's end is computed like the next one's begin, so there is no gap or overlap, and
    // the last ends at count. The product is formed in long long because it can exceed an int.
    for (int c = 0; c < chunkCount; ++c)
      chunks.add(Chunk{&work, static_cast<int>(static_cast<long long>(count) * c / chunkCount),
                       static_cast<int>(static_cast<long long>(count) * (c + 1) / chunkCount)});
    VEXOMTEventBus::SetParallelMode();
    for (int c = 0; c < chunkCount; ++c)
      VEXOSingletonThreadPool::Enqueue(&job, &chunks[c]);
    VEXOSingletonThreadPool::WaitForAllCurrentJobs();
    VEXOMTEventBus::SetSingleThreadedMode();
  }
  // Comes before the throw so that the progress is closed after an abort too.
  progress.setOver();
  if (work.aborted.load(std::memory_order_relaxed))
    throw VEXOAbortException();
}
