# The thread-pool benchmarks compare against oneTBB's task_group.
find_package(TBB QUIET)
if(TBB_FOUND)
  set(bench_libs TBB::tbb)
else()
  set(bench_skip TRUE)
endif()
