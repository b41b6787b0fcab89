# The tool tests run the vexo program as a user does, as a child process:
# the suite is built after it and told where it is.
if(TARGET vexo)
  add_dependencies(${exe} vexo)
  target_compile_definitions(${exe} PRIVATE VEXO_TOOL="$<TARGET_FILE:vexo>")
else()
  target_compile_definitions(${exe} PRIVATE VEXO_TOOL="")
endif()
