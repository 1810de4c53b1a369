# The name a shared library is loaded by at run time (its SONAME), for a library the program
# opens itself when first needed rather than links: `lib` is the library the linker would take
# (pkg-config's full path). Without objdump, the file's own name.
function(orvell_soname out lib)
  get_filename_component(_real ${lib} REALPATH)
  get_filename_component(_name ${_real} NAME)
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${_real} OUTPUT_VARIABLE _dump ERROR_QUIET RESULT_VARIABLE _rc)
    if(_rc EQUAL 0 AND _dump MATCHES "SONAME[ \t]+([^ \t\r\n]+)")
      set(_name ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${_name} PARENT_SCOPE)
endfunction()
