# Compiles misuse.cc as it stands (it must compile), then once for each
# MISUSE case in it (each must fail, with the diagnostic the case expects).
# Takes CXX, SOURCE_DIR, BINARY_DIR and ICU_INCLUDE.
set(snippet ${CMAKE_CURRENT_LIST_DIR}/misuse.cc)
set(compile ${CXX} -std=c++17 -fsyntax-only -Wall -Wformat -Werror=format
  -I${SOURCE_DIR} -I${BINARY_DIR}/include)
foreach(dir IN LISTS ICU_INCLUDE)
  list(APPEND compile -I${dir})
endforeach()

execute_process(COMMAND ${compile} ${snippet} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the well-formed calls do not compile:\n${out}${err}")
endif()

file(STRINGS ${snippet} cases REGEX "MISUSE == [0-9]+ // expect: ")
if(NOT cases)
  message(FATAL_ERROR "no MISUSE case found in ${snippet}")
endif()
foreach(line IN LISTS cases)
  string(REGEX MATCH "MISUSE == ([0-9]+) // expect: (.*)$" _ "${line}")
  set(case ${CMAKE_MATCH_1})
  set(expected ${CMAKE_MATCH_2})
  execute_process(COMMAND ${compile} -DMISUSE=${case} ${snippet}
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(status EQUAL 0)
    message(SEND_ERROR "case ${case} compiles, but must not")
  else()
    string(FIND "${out}${err}" "${expected}" found)
    if(found EQUAL -1)
      message(SEND_ERROR "case ${case} fails without mentioning '${expected}':\n${out}${err}")
    endif()
  endif()
endforeach()
