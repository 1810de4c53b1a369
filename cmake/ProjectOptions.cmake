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
# Clang (the fuzz build) has no "local only" shadow warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(orvell_options INTERFACE -Wshadow=local)
endif()
if(ORVELL_SANITIZE)
  # -O0 -g1: quick to build and run on two cores, with line numbers in reports.
  target_compile_options(orvell_options INTERFACE -O0 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(orvell_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build (clang, ORVELL_FUZZ): every library carries the fuzzer's coverage and both
# sanitizers, so that a fault inside a reader is found where it happens and a new branch there
# counts; any undefined behaviour stops the run. Line tables only keep the build short.
if(ORVELL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(orvell_options INTERFACE -O1 -gline-tables-only -fno-omit-frame-pointer
                         -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(orvell_options INTERFACE -fsanitize=address,undefined)
endif()

# Each source folder is one library; its sources are the .cpp files in it.
function(orvell_library name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC orvell_options)
endfunction()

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
  if(_t_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900 COST ${_cost})
    return()
  endif()
  math(EXPR _last "${_t_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    add_test(NAME ${name}/${_i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${_i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${_t_SHARDS};GTEST_SHARD_INDEX=${_i}"
      TIMEOUT 900 COST ${_cost})
  endforeach()
endfunction()
