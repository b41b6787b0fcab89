# The number benchmarks compare vexostrtod against fast_float as well as the
# C and C++ libraries.
find_package(FastFloat QUIET)
if(FastFloat_FOUND)
  set(bench_libs FastFloat::fast_float)
else()
  set(bench_skip TRUE)
endif()
