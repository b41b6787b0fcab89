# The hash container benchmarks compare against std::unordered_map and
# Abseil's flat_hash_map.
find_package(absl QUIET)
if(absl_FOUND)
  set(bench_libs absl::flat_hash_map absl::hash)
else()
  set(bench_skip TRUE)
endif()
