# ctest labels from the layer tables of docs/architecture.md, so that one layer's tests run alone
# (`ctest -L core`):
#   core         the row may include and link nothing above the window line
#   window       the row reaches a window library (vcl, ui/*, app, tools, Qt, X11), itself or
#                through a test folder its row names
#   real-window  the real-window suite, soak its soak run, layer the layer and script checks
# A test target no row names counts as a window test (the layer check reports it anyway).
set(ORVELL_ARCHITECTURE_DOC ${PROJECT_SOURCE_DIR}/docs/architecture.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVELL_ARCHITECTURE_DOC})

# Reads the table rows once: for each folder its row's "may include and link" list, and for each
# target its folder (global properties ORVELL_ROW_<folder> and ORVELL_FOLDER_OF_<target>).
function(_orvell_read_layer_rows)
  get_property(_done GLOBAL PROPERTY ORVELL_LAYER_ROWS_READ)
  if(_done)
    return()
  endif()
  set_property(GLOBAL PROPERTY ORVELL_LAYER_ROWS_READ TRUE)
  file(READ ${ORVELL_ARCHITECTURE_DOC} _doc)
  # The text's own semicolons and brackets would split (or join) the rows as lists.
  string(REPLACE ";" "," _doc "${_doc}")
  string(REPLACE "[" "(" _doc "${_doc}")
  string(REPLACE "]" ")" _doc "${_doc}")
  string(REPLACE "\n" ";" _lines "${_doc}")
  foreach(_line IN LISTS _lines)
    if(NOT _line MATCHES "^\\| `")
      continue()
    endif()
    string(REPLACE "|" ";" _cells "${_line}")
    list(LENGTH _cells _n)
    if(_n LESS 5)
      continue()
    endif()
    list(GET _cells 1 _folder)
    list(GET _cells 2 _targets)
    list(GET _cells 4 _uses)
    string(REGEX MATCH "`([^`]+)`" _ "${_folder}")
    string(REGEX REPLACE "/$" "" _folder "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "`[^`]+`" _uses "${_uses}")
    string(REPLACE "`" "" _uses "${_uses}")
    if(_line MATCHES "\\| everything")
      list(APPEND _uses everything)
    endif()
    set_property(GLOBAL PROPERTY ORVELL_ROW_${_folder} "${_uses}")
    string(REGEX MATCHALL "`[^`]+`" _targets "${_targets}")
    foreach(_t IN LISTS _targets)
      string(REPLACE "`" "" _t "${_t}")
      set_property(GLOBAL PROPERTY ORVELL_FOLDER_OF_${_t} ${_folder})
    endforeach()
  endforeach()
endfunction()

# Whether the row of `folder` reaches a window library (result in `out`); `ARGN` the folders
# on the way there (a cycle, which the layer check reports, ends the search).
function(_orvell_row_has_window folder out)
  get_property(_uses GLOBAL PROPERTY ORVELL_ROW_${folder})
  set(${out} FALSE PARENT_SCOPE)
  set(_way ${ARGN} ${folder})
  foreach(_u IN LISTS _uses)
    if(_u MATCHES "^(everything|vcl|vcl/qt|app|ui/.*|tools/.*|Qt6::.*|X11::.*)$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    # tests/support's library links rtl alone; its window headers serve only rows that name a
    # window library themselves.
    if(_u MATCHES "^tests/" AND NOT _u STREQUAL "tests/support" AND NOT _u IN_LIST _way)
      _orvell_row_has_window(${_u} _inner ${_way})
      if(_inner)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# The label of a test program: core or window, by its row.
function(orvell_layer_label target out)
  _orvell_read_layer_rows()
  get_property(_folder GLOBAL PROPERTY ORVELL_FOLDER_OF_${target})
  if(NOT _folder)
    set(${out} window PARENT_SCOPE)
    return()
  endif()
  _orvell_row_has_window(${_folder} _window)
  if(_window)
    set(${out} window PARENT_SCOPE)
  else()
    set(${out} core PARENT_SCOPE)
  endif()
endfunction()
