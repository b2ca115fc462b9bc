# orv_library(<target> DIR <folder> SOURCES <files...> [DEPS <targets...>])
# A static library of the listed sources of <folder> (named relative to it). Its headers are
# included as "<folder>/x.h". Each library's include root holds its own folder only (a link to it
# in the build tree), and a library sees the roots of the libraries it links: so the layer order
#   platform <- settings <- engine <- shell <- ui/* <- app
# is kept by the build, and an include against it fails to compile.
function(orv_library target)
  cmake_parse_arguments(ARG "" "DIR" "SOURCES;DEPS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  cmake_path(GET ARG_DIR PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${ARG_DIR} ${root}/${ARG_DIR} SYMBOLIC)
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${ARG_DIR}/)
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# How every test program's cases are listed for CTest: when CTest starts, by running the program,
# for every program built since the last run. On a busy machine a listing takes far longer than
# CMake's default limit of 5 s (longer still with an Xvfb server to start first), and a listing cut
# short ends the whole CTest run with an error.
set(ORV_TEST_DISCOVERY DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)

# The tests' cache folder (XDG_CACHE_HOME of every test program): the help's working copy goes
# there, not into the user's cache. The install test leaves it out of what an installation wrote.
# The toolkit's runtime folder (XDG_RUNTIME_DIR, which a desktop session sets and a CI run may not)
# lies in it, made here as the toolkit wants it (the user's alone): without one the toolkit makes
# one in the temporary folder and leaves it there.
set(ORV_TEST_CACHE_DIR ${CMAKE_BINARY_DIR}/test-cache)
set(ORV_TEST_RUNTIME_DIR ${ORV_TEST_CACHE_DIR}/runtime)
file(MAKE_DIRECTORY ${ORV_TEST_RUNTIME_DIR})
file(CHMOD ${ORV_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# orv_test(<target> DIR <folder> SOURCES <files...> [DEPS <targets...>] [LABELS <labels...>] [XVFB])
# One GoogleTest executable of the listed sources of <folder>; each test case is registered with
# CTest. Tests see the whole source tree (their own helpers under tests/ included). Cases named
# WindowPictures* assert nothing and only write pictures of the windows: they are not registered
# (scripts/window_pictures.sh runs them on demand).
# XVFB runs the tests on a private X server (xvfb-run) for those that need a real display.
function(orv_test target)
  cmake_parse_arguments(ARG "XVFB" "DIR" "SOURCES;DEPS;LABELS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${ARG_DIR}/)
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment goes in front of the test program, for the listing and for every case: a list
  # value of the ENVIRONMENT property is flattened by gtest_discover_tests, so only its first
  # variable would reach the tests.
  set(env env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_CACHE_HOME=${ORV_TEST_CACHE_DIR}
    XDG_RUNTIME_DIR=${ORV_TEST_RUNTIME_DIR})
  set(props "")
  if(ARG_LABELS)
    set(props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_XVFB)
    # Runs the listing and each discovered case on its own Xvfb display. gtest_discover_tests reads
    # the emulator when it is called, so it is set first.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${env} xvfb-run -a -s "-screen 0 1920x1080x24")
    gtest_discover_tests(${target} ${ORV_TEST_DISCOVERY} TEST_FILTER "-*.WindowPictures*"
      PROPERTIES ${props} RUN_SERIAL TRUE
      TEST_PREFIX "${target}.")
  else()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${env})
    if(props)
      set(props PROPERTIES ${props})
    endif()
    gtest_discover_tests(${target} ${ORV_TEST_DISCOVERY} TEST_FILTER "-*.WindowPictures*" ${props}
      TEST_PREFIX "${target}.")
  endif()
endfunction()
