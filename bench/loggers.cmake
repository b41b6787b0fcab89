# The logger benchmarks compare against spdlog's basic file sink.
find_package(spdlog QUIET)
if(spdlog_FOUND)
  set(bench_libs spdlog::spdlog)
else()
  set(bench_skip TRUE)
endif()
