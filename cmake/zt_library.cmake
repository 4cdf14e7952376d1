# One library per folder: every .cc except the tests and main.cc goes into the
# library; every *_test.cc goes into one GoogleTest binary for the folder.
# Globbing keeps a new concept to a new pair of files, with no list to edit.
# RECURSE takes the sub-folders too, for a library sorted into folders.
# EXCLUDE names files (relative to the folder) built elsewhere, not into the library.
function(zt_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  else()
    set(glob GLOB)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  file(${glob} tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  list(REMOVE_ITEM sources ${tests} ${CMAKE_CURRENT_SOURCE_DIR}/main.cc)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(tests)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main)
    # Labelled by folder: `ctest -L door` runs one room.
    gtest_discover_tests(${name}_test DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${name} ENVIRONMENT "ZT_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  endif()
endfunction()

# One of the three programs, built from its folder's main.cc on that folder's
# library into bin/. A board starts the door for every call: the C++ run-time
# linked in (not loaded and relocated at each start) takes about a quarter off
# the door's start-up. The sanitizer and fuzz builds keep the shared run-time
# their instrumentation expects.
function(zt_program name library)
  add_executable(${name} main.cc)
  target_link_libraries(${name} PRIVATE ${library})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZT_SANITIZE AND NOT ZT_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
