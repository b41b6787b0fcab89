# One warning set for every target of the tree.
function(vexobase_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VEXOBASE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
