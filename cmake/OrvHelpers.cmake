# orv_library(<target> DIR <folder> [DEPS <targets...>])
# A static library of every .cpp directly in <folder>; headers are included as "<folder>/x.h"
# from the source root.
function(orv_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# orv_test(<target> DIR <folder> [DEPS <targets...>] [LABELS <labels...>] [XVFB])
# One GoogleTest executable of every .cpp in <folder>; each test case is registered with CTest.
# XVFB runs the tests on a private X server (xvfb-run) for those that need a real display.
function(orv_test target)
  cmake_parse_arguments(ARG "XVFB" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment goes in front of the test program, for the listing and for every case: a list
  # value of the ENVIRONMENT property is flattened by gtest_discover_tests, so only its first
  # variable would reach the tests. The help's working copy goes to the build's own cache folder,
  # not the user's.
  set(env env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache)
  set(props "")
  if(ARG_LABELS)
    set(props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_XVFB)
    # Runs the listing and each discovered case on its own Xvfb display. gtest_discover_tests reads
    # the emulator when it is called, so it is set first.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${env} xvfb-run -a -s "-screen 0 1920x1080x24")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      PROPERTIES ${props} RUN_SERIAL TRUE
      TEST_PREFIX "${target}.")
  else()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${env})
    if(props)
      set(props PROPERTIES ${props})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${props}
      TEST_PREFIX "${target}.")
  endif()
endfunction()
