# rebrovik_add_test(<target> SOURCES <file>... LIBRARIES <library>...
#                   [DEFINITIONS <definition>...] [TIMEOUT <seconds>]
#                   [ENVIRONMENT <name=value>])
#
# A GoogleTest program and a CTest test for each of its cases, each with a
# TIMEOUT (60 s unless told) and the ENVIRONMENT given. The LIBRARIES bring
# the main(): GTest::gtest_main, or the widget tests' own. One variable at
# most: test discovery in CMake 3.25 splits a property's list into arguments.
function(rebrovik_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;ENVIRONMENT" "SOURCES;LIBRARIES;DEFINITIONS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES OR NOT arg_LIBRARIES)
    message(FATAL_ERROR "rebrovik_add_test(${target}) needs SOURCES and LIBRARIES; "
                        "not understood: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} rebrovik_warnings)
  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  set(properties TIMEOUT ${arg_TIMEOUT})
  if(arg_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT ${arg_ENVIRONMENT})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
