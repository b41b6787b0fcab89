# The timing tests use the real performance-monitor module when the tree
# builds it, found as a host finds it: beside libVEXOBase.
if(TARGET VEXOPerf)
  add_dependencies(${exe} VEXOPerf)
  target_compile_definitions(${exe} PRIVATE VEXO_TEST_HAVE_VEXOPERF=1)
  if(VEXOBASE_INSTALL AND NOT VEXOBASE_SANITIZE MATCHES "thread")
    # A program in an installed and then moved prefix finds the module
    # beside the installed library, by no setting at all.
    include(${PROJECT_SOURCE_DIR}/cmake/VEXOBaseInstallRpath.cmake)
    add_executable(vexo_monitor_probe ${dir}/installed/MonitorProbe.cpp)
    target_link_libraries(vexo_monitor_probe PRIVATE VEXOBase::VEXOBase)
    vexobase_warnings(vexo_monitor_probe)
    vexobase_install_rpath(vexo_monitor_probe ${CMAKE_INSTALL_BINDIR})
    set_target_properties(vexo_monitor_probe PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    add_test(NAME timing_installed_monitor
      COMMAND ${CMAKE_COMMAND} -DBINARY_DIR=${PROJECT_BINARY_DIR} -DPROBE=$<TARGET_FILE:vexo_monitor_probe>
        -DBINDIR=${CMAKE_INSTALL_BINDIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/installed_monitor
        -P ${dir}/installed/CheckInstalledMonitor.cmake)
    set_tests_properties(timing_installed_monitor PROPERTIES LABELS unit)
  endif()
endif()
