# Installs the build tree into a fresh prefix, moves the prefix, puts the
# probe into its bin directory and runs it without any library path: the
# monitor must come from the moved prefix's own VEXOPerf module.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${WORK}/installed
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install into ${WORK}/installed failed: ${status}")
endif()
file(RENAME ${WORK}/installed ${WORK}/moved)
file(COPY ${PROBE} DESTINATION ${WORK}/moved/${BINDIR})
get_filename_component(probe_name ${PROBE} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${WORK}/moved/${BINDIR}/${probe_name}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message(STATUS "${output}${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the probe in the moved prefix exited ${status}")
endif()
if(NOT output MATCHES "module ${WORK}/moved/[^\n]*/VEXOPerf.so\n")
  message(FATAL_ERROR "the monitor did not come from the moved prefix")
endif()
file(REMOVE_RECURSE ${WORK})
