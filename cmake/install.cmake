# What `cmake --install` and the Debian package put on a board's machine: the
# programs, their manual pages, and the sample door directory as an example
# to copy from; the copyright and the changelog beside the guide. Manual
# pages and the changelog go compressed, as Debian has them (man reads both).
include(GNUInstallDirs)

set(ZT_PACKAGE_CONTACT "ztdoor maintainers <ztdoor@example.org>"
    CACHE STRING "The package's maintainer, name and mail address")

# gzip -n: no name or time stamp inside, so the same source gives the same bytes.
function(zt_gzip source output)
  get_filename_component(name ${source} NAME)
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${dir}/${name}
                     COMMAND gzip -9nf ${dir}/${name}
                     DEPENDS ${source} VERBATIM)
endfunction()

set(zt_compressed)
foreach(prog ztdoor ztsysop ztmaker)
  if(TARGET ${prog})
    install(TARGETS ${prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    zt_gzip(${CMAKE_SOURCE_DIR}/man/${prog}.1 ${CMAKE_BINARY_DIR}/man/${prog}.1.gz)
    list(APPEND zt_compressed ${CMAKE_BINARY_DIR}/man/${prog}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${prog}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# The changelog's newest entry is the version being built.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog zt_changelog_top LIMIT_COUNT 1)
if(NOT zt_changelog_top MATCHES "^ztdoor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${zt_changelog_top}', "
                      "not an entry for version ${PROJECT_VERSION}")
endif()
zt_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
list(APPEND zt_compressed ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${zt_compressed})
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET sample_door)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/sample/
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/sample-door
          PATTERN "remote*" EXCLUDE PATTERN "ZTUSERS.DAT" EXCLUDE PATTERN "*.RES" EXCLUDE)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/sysop-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ztdoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz and poll door for bulletin board systems")
# Lines under 80 characters, as Debian's package lists show them.
set(CPACK_PACKAGE_DESCRIPTION
    "A bulletin board system runs ztdoor for a caller, who takes the quizzes
and polls of the door's menu one question at a time, is told the score,
reviews how other callers answered and sees the top ten. The door reads
the board's drop file (DOOR.SYS, DOOR32.SYS, CHAIN.TXT, SFDOORS.DAT,
DORINFOn.DEF) and meets the caller on a serial port, a pty or a socket.
ztsysop maintains the door's menu; ztmaker writes the question files.")
set(CPACK_PACKAGE_CONTACT "${ZT_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
