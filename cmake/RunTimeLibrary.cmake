# A library of the system's that a target loads at run time (rtl/RunTimeLibrary.h) in place of
# linking it: its headers through pkg-config, and the file name to open as the macro DEFINE,
# the name it is loaded by at run time (its SONAME), else the file's own name.
function(orvell_run_time_library target module define)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(_rtl_${define} REQUIRED ${module})
  target_include_directories(${target} SYSTEM PRIVATE ${_rtl_${define}_INCLUDE_DIRS})
  list(GET _rtl_${define}_LINK_LIBRARIES 0 _lib)
  get_filename_component(_lib ${_lib} REALPATH)
  get_filename_component(_soname ${_lib} NAME)
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${_lib} OUTPUT_VARIABLE _dump ERROR_QUIET)
  endif()
  if(_dump MATCHES "SONAME[ \t]+([^ \t\r\n]+)")
    set(_soname ${CMAKE_MATCH_1})
  endif()
  target_compile_definitions(${target} PRIVATE ${define}="${_soname}")
endfunction()
