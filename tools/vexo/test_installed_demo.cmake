# The installed vexo finds its samples from its own place: the build tree is
# installed into a prefix, the prefix is moved, and the demo runs from it.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${WORK}/installed
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(RENAME ${WORK}/installed ${WORK}/moved)
file(MAKE_DIRECTORY ${WORK}/run)
execute_process(COMMAND ${WORK}/moved/${BINDIR}/vexo demo WORKING_DIRECTORY ${WORK}/run
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "moved/${DATADIR}/vexobase/samples/sample.vxt: Sample bracket"
   OR NOT out MATCHES "result: Partial Success \\(exit status 0\\)\n$")
  message(FATAL_ERROR "the installed vexo demo: exit ${status}\n${out}${err}")
endif()
if(NOT EXISTS ${WORK}/run/tralo_read.log)
  message(FATAL_ERROR "the installed vexo demo wrote no tralo_read.log")
endif()
file(REMOVE_RECURSE ${WORK})
