# Installed programs and modules find libVEXOBase through a run path
# relative to their own place ($ORIGIN), so that an install tree still works
# after it has been moved or copied elsewhere.
function(vexobase_install_rpath target destination)
  file(RELATIVE_PATH to_libdir /p/${destination} /p/${CMAKE_INSTALL_LIBDIR})
  if(to_libdir STREQUAL "")
    set(to_libdir .)
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN/${to_libdir}")
endfunction()
