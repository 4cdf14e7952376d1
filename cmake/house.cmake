# The house's rules held by the test command: the layout of every file
# (.clang-format) and clang-tidy's checks on the program sources (.clang-tidy).
# Once, in the plain build: the sanitizer and fuzz builds compile the same files.
if(NOT ZT_SANITIZE AND NOT ZT_FUZZ)
  add_test(NAME Format COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/format.sh)
  add_test(NAME Tidy COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/tidy.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Format Tidy PROPERTIES LABELS house)
endif()
