# The geometry benchmarks compare against Eigen's affine transforms.
find_package(Eigen3 3.3 NO_MODULE QUIET)
if(Eigen3_FOUND)
  set(bench_libs Eigen3::Eigen)
else()
  set(bench_skip TRUE)
endif()
