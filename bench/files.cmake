# The implode decompression benchmark compares against libdynamite, a
# packaged decoder of the same format (Debian: libdynamite-dev).
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(DYNAMITE QUIET IMPORTED_TARGET libdynamite)
endif()
if(DYNAMITE_FOUND)
  set(bench_libs PkgConfig::DYNAMITE)
else()
  set(bench_skip TRUE)
endif()
