# How a folder becomes targets, the same way in every folder: one static
# library per GUI-free folder, one GoogleTest executable per test folder.

# brokval_library(<name> [PUBLIC <target>...] [PRIVATE <target>...] SOURCES <file>...)
# The folder's library. Its headers are included by folder and name
# ("stats/methods.h"), from the folder above.
function(brokval_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "brokval_library(${name}): SOURCES, then PUBLIC and PRIVATE targets only")
  endif()
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# brokval_test(<name> LIBRARIES <target>... [DATA <macro>] [DEFINITIONS <macro>=<value>...] SOURCES <file>...)
# A test executable with GoogleTest's main; every case becomes a CTest test.
# DATA names the macro that holds the folder's data/ for the committed
# reference tables.
function(brokval_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DATA" "SOURCES;LIBRARIES;DEFINITIONS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "brokval_test(${name}): SOURCES, LIBRARIES, DATA and DEFINITIONS only")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  if(arg_DATA)
    target_compile_definitions(${name} PRIVATE ${arg_DATA}="${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  gtest_discover_tests(${name})
endfunction()
