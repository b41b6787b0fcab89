# The modules that the plug-in tests load, built as loadable modules named
# as the library names them (no "lib" prefix) into one directory, which the
# tests add to the module search. VEXOTestResident is the bare module under
# another name, for the tests that leave a module loaded for good.
set(module_dir ${CMAKE_CURRENT_BINARY_DIR}/plugin_modules)
add_library(VEXOTestTranslator MODULE ${dir}/modules/VEXOTestTranslator.cpp)
add_library(VEXOTestBare MODULE ${dir}/modules/VEXOTestBare.cpp)
add_library(VEXOTestResident MODULE ${dir}/modules/VEXOTestBare.cpp)
foreach(module IN ITEMS VEXOTestTranslator VEXOTestBare VEXOTestResident)
  set_target_properties(${module} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${module_dir})
  vexobase_warnings(${module})
  add_dependencies(${exe} ${module})
endforeach()
# The translator module reports its entry points to the test program.
set_target_properties(${exe} PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(${exe} PRIVATE VEXO_TEST_MODULE_DIR="${module_dir}")
