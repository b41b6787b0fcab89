// Carrying many points through one similarity transform (rotation, scale
// and translation): the library's VEXOMorph3D against the same arithmetic
// written as a plain loop and against Eigen's Affine3d. MorphPoints takes the
// morph's batch Transform, MorphPointsEach the point's own virtual Transform,
// MorphCoordinates the batch Transform over flat x, y, z triples. A
// VEXOPoint3D takes 48 bytes (its bases' fields, then the coordinates): the
// plain_loop_48 peers run the same loop over that stride, which is the
// memory limit of the layout, beside plain_loop over bare double[3].

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <benchmark/benchmark.h>

#include <Eigen/Geometry>

#include <cstddef>
#include <random>
#include <vector>

namespace {

// Three doubles per point make 240 MB in the plain loop, more than processor caches usually hold,
// so the timings include memory traffic. The count must also fit an int, because the batch call
// casts it to one.
constexpr std::size_t kPointCount = 10'000'000;

// A scale below one keeps repeated passes bounded: the points converge
// towards the fixed point of the map instead of growing without limit.
VEXOMorph3D benchMorph() {
  // This first morph only supplies the matrix for the second, which adds the translation and the
  // scale. With 0.75, ten passes shrink the distance between two points to about 0.056 of what it
  // was.
  const VEXOMorph3D rotation(VEXOPoint3D(1, 2, 3), 0.7);
  return VEXOMorph3D(rotation.affine(), VEXOPoint3D(0.5, -1.5, 2.0), 0.75);
}

// The store callback lets each benchmark write the coordinates into its own point type. The fixed
// seed gives every run the same sequence of draws.
template <class Store>
void fillRandom(Store store) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  for (std::size_t i = 0; i < kPointCount; ++i)
    store(i, coordinate(random), coordinate(random), coordinate(random));
}

// The library's batch form against its per-point virtual Transform.
void MorphPoints_vexo(benchmark::State& state, bool batch) {
  const VEXOMorph3D morph = benchMorph();
  std::vector<VEXOPoint3D> points(kPointCount);
  fillRandom([&](std::size_t i, double x, double y, double z) { points[i] = VEXOPoint3D(x, y, z); });
  // Points are transformed in place and never refilled, so each iteration starts from the results
  // of the one before.
  for (auto _ : state) {
    if (batch) {
      morph.Transform(points.data(), static_cast<int>(points.size()), false);
    } else {
      for (VEXOPoint3D& p : points)
        p.Transform(morph, false);
    }
    benchmark::DoNotOptimize(points.data());
    // Together with the escaped data pointer, this makes the compiler treat the stored points as
    // read, so it cannot drop the writes of a pass.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPointCount));
}

// Bare coordinates, and the coordinates where a VEXOPoint3D keeps them in a
// record of its size.
struct Bare {
  double xyz[3];
};
struct Stride48 {
  double before[2];
  double xyz[3];
  double after;
};
static_assert(sizeof(Stride48) == sizeof(VEXOPoint3D), "the peer walks the points' own stride");

// The arithmetic of the morph written out, over records holding xyz.
template <class Record>
void plainLoop(benchmark::State& state) {
  const VEXOMorph3D morph = benchMorph();
  double a[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      a[i][j] = morph.affine().GetElement(i, j);
    t[i] = morph.translation()[i];
  }
  const double s = morph.scaleFactor();
  std::vector<Record> points(kPointCount);
  fillRandom([&](std::size_t i, double x, double y, double z) {
    points[i].xyz[0] = x, points[i].xyz[1] = y, points[i].xyz[2] = z;
  });
  for (auto _ : state) {
    for (Record& point : points) {
      double* p = point.xyz;
      const double x = p[0], y = p[1], z = p[2];
      for (int i = 0; i < 3; ++i)
        p[i] = s * (a[i][0] * x + a[i][1] * y + a[i][2] * z) + t[i];
    }
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPointCount));
}

void MorphPoints_plain_loop(benchmark::State& state) { plainLoop<Bare>(state); }

void MorphPoints_plain_loop_48(benchmark::State& state) { plainLoop<Stride48>(state); }

// The morph's Transform over interleaved x, y, z.
void MorphCoordinates_vexo(benchmark::State& state) {
  const VEXOMorph3D morph = benchMorph();
  std::vector<double> coordinates(3 * kPointCount);
  fillRandom([&](std::size_t i, double x, double y, double z) {
    coordinates[3 * i] = x, coordinates[3 * i + 1] = y, coordinates[3 * i + 2] = z;
  });
  for (auto _ : state) {
    morph.Transform(coordinates.data(), static_cast<int>(kPointCount), false);
    benchmark::DoNotOptimize(coordinates.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPointCount));
}

void MorphPoints_eigen(benchmark::State& state) {
  const VEXOMorph3D morph = benchMorph();
  Eigen::Matrix3d a;
  Eigen::Vector3d t;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      a(i, j) = morph.affine().GetElement(i, j);
    t(i) = morph.translation()[i];
  }
  // The rightmost factor acts first, giving s * (a * p) + t as in the plain loop. Swapping the
  // factors would rotate and scale the translation too.
  const Eigen::Affine3d transform = Eigen::Translation3d(t) * Eigen::Affine3d(morph.scaleFactor() * a);
  std::vector<Eigen::Vector3d> points(kPointCount);
  fillRandom([&](std::size_t i, double x, double y, double z) { points[i] = Eigen::Vector3d(x, y, z); });
  for (auto _ : state) {
    for (Eigen::Vector3d& p : points)
      p = transform * p;
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPointCount));
}

} // namespace

BENCHMARK_CAPTURE(MorphPoints_vexo, batch, true)->Name("MorphPoints/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_plain_loop)->Name("MorphPoints/plain_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_eigen)->Name("MorphPoints/eigen")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_plain_loop_48)->Name("MorphPoints/plain_loop_48")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MorphPoints_vexo, each, false)->Name("MorphPointsEach/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_plain_loop)->Name("MorphPointsEach/plain_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_plain_loop_48)->Name("MorphPointsEach/plain_loop_48")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_eigen)->Name("MorphPointsEach/eigen")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphCoordinates_vexo)->Name("MorphCoordinates/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(MorphPoints_plain_loop)->Name("MorphCoordinates/plain_loop")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
