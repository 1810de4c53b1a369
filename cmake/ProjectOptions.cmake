# Warnings in the project's own code; third-party headers come in as SYSTEM. They are errors
# only where asked (the test build and CI): a newer compiler's new warning must not break a
# user's build.
option(ORVELL_WERROR "Treat warnings as errors" OFF)
add_library(orvell_options INTERFACE)
target_compile_options(orvell_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(ORVELL_WERROR)
  target_compile_options(orvell_options INTERFACE -Werror)
endif()
# Clang (the test and fuzz builds) has no "local only" shadow warning. Its -Wall warns where a
# class's own overload hides a virtual of its base (a page's Text(key), its language text, beside
# the control's Text()): those names are meant to stand side by side.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(orvell_options INTERFACE -Wshadow=local)
else()
  target_compile_options(orvell_options INTERFACE -Wno-overloaded-virtual)
endif()
if(ORVELL_SANITIZE)
  # -O0 -g1: quick to build and run on two cores, with line numbers in reports.
  target_compile_options(orvell_options INTERFACE -O0 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(orvell_options INTERFACE -fsanitize=address,undefined)
  # The sanitizer build links some thirty large programs; gold (part of binutils) links them in
  # about two thirds of the time of the default linker, lld (where installed, as in CI) in half
  # the time of gold.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ORVELL_HAS_LLD)
  if(ORVELL_HAS_LLD)
    target_link_options(orvell_options INTERFACE -fuse-ld=lld)
  else()
    check_linker_flag(CXX -fuse-ld=gold ORVELL_HAS_GOLD)
    if(ORVELL_HAS_GOLD)
      target_link_options(orvell_options INTERFACE -fuse-ld=gold)
    endif()
  endif()
endif()
# The fuzz build (clang, ORVELL_FUZZ): every library carries the fuzzer's coverage and both
# sanitizers, so that a fault inside a reader is found where it happens and a new branch there
# counts; any undefined behaviour stops the run. Line tables only keep the build short.
if(ORVELL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(orvell_options INTERFACE -O1 -gline-tables-only -fno-omit-frame-pointer
                         -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(orvell_options INTERFACE -fsanitize=address,undefined)
endif()

# Unity builds: the sources of a target compile as one unit, so the headers of the standard
# library, gtest, Qt and the record are read and instrumented once per target instead of once
# per file; on two cores that makes the sanitizer build several times quicker. On by default in
# the test and fuzz builds; the run command turns it on for the release build too.
# `-DORVELL_UNITY=OFF` compiles file by file, which also keeps every file's own includes honest. A file whose file-local names (helpers in an unnamed namespace,
# constants, test fixtures) clash with those of another file of its target compiles on its own:
# cmake/UnitySkip.cmake lists them.
if(ORVELL_SANITIZE OR ORVELL_FUZZ)
  set(_unity_default ON)
else()
  set(_unity_default OFF)
endif()
option(ORVELL_UNITY "Compile each target's sources as one unit" ${_unity_default})
set(CMAKE_UNITY_BUILD ${ORVELL_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 0)
# In a unit every file is an included one, so GCC takes a test fixture in an unnamed namespace
# for a header's type that a test class derives from; within one unit that is no fault.
if(ORVELL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(orvell_options INTERFACE -Wno-subobject-linkage)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/UnitySkip.cmake)

# Keeps the targets and sources cmake/UnitySkip.cmake names out of units; called once at the
# end of the top-level CMakeLists.txt, when every target exists.
function(orvell_unity_apply_skips)
  if(NOT ORVELL_UNITY)
    return()
  endif()
  set(_dirs ${PROJECT_SOURCE_DIR})
  set(_targets)
  set(_found)
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_sub DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    get_property(_here DIRECTORY ${_dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND _dirs ${_sub})
    list(APPEND _targets ${_here})
  endwhile()
  foreach(_target IN LISTS _targets)
    if(_target IN_LIST ORVELL_UNITY_OFF_TARGETS)
      set_target_properties(${_target} PROPERTIES UNITY_BUILD OFF)
      continue()
    endif()
    get_target_property(_srcs ${_target} SOURCES)
    get_target_property(_srcdir ${_target} SOURCE_DIR)
    if(NOT _srcs)
      continue()
    endif()
    foreach(_src IN LISTS _srcs)
      cmake_path(ABSOLUTE_PATH _src BASE_DIRECTORY ${_srcdir} NORMALIZE OUTPUT_VARIABLE _abs)
      cmake_path(RELATIVE_PATH _abs BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE _rel)
      if(_rel IN_LIST ORVELL_UNITY_SKIP)
        set_source_files_properties(${_abs} TARGET_DIRECTORY ${_target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        list(APPEND _found ${_rel})
      endif()
    endforeach()
  endforeach()
  # A file that moved or went keeps no stale entry.
  foreach(_rel IN LISTS ORVELL_UNITY_SKIP)
    # Without the tests (the release build) their files are not compiled at all.
    if(NOT ORVELL_TESTS AND _rel MATCHES "^tests/")
      continue()
    endif()
    if(NOT _rel IN_LIST _found)
      message(WARNING "cmake/UnitySkip.cmake names ${_rel}, which no target compiles")
    endif()
  endforeach()
endfunction()

# Each source folder is one library; its sources are the .cpp files in it.
function(orvell_library name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orvell_options)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/TestLabels.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/RunTimeLibrary.cmake)

# One test executable per folder of tests/. ctest runs it as SHARDS processes (default 1), each
# with its share of the tests (gtest's own sharding), so that `ctest -j` spreads a large
# executable over the cores while Qt and the fixtures still start once per process, not once
# per test. COST (seconds, roughly) lets ctest start the long ones first.
function(orvell_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _t "" "SHARDS;COST" "")
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${_t_UNPARSED_ARGUMENTS} orvell_test_support GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(NOT _t_SHARDS)
    set(_t_SHARDS 1)
  endif()
  if(NOT _t_COST)
    set(_t_COST 1)
  endif()
  math(EXPR _cost "(${_t_COST} + ${_t_SHARDS} - 1) / ${_t_SHARDS}")
  orvell_layer_label(${name} _label)
  if(_t_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900 COST ${_cost}
      LABELS ${_label})
    return()
  endif()
  math(EXPR _last "${_t_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    add_test(NAME ${name}/${_i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${_i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${_t_SHARDS};GTEST_SHARD_INDEX=${_i}"
      TIMEOUT 900 COST ${_cost} LABELS ${_label})
  endforeach()
endfunction()
