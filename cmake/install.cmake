# What `cmake --install` and the Debian package put on a board's machine: the
# programs, their manual pages, and the sample door directory as an example
# to copy from.
include(GNUInstallDirs)

foreach(prog ztdoor ztsysop ztmaker)
  if(TARGET ${prog})
    install(TARGETS ${prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_SOURCE_DIR}/man/${prog}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

if(TARGET sample_door)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/sample/
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/sample-door
          PATTERN "remote*" EXCLUDE PATTERN "ZTUSERS.DAT" EXCLUDE PATTERN "*.RES" EXCLUDE)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/sysop-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ztdoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz and poll door for bulletin board systems")
set(CPACK_PACKAGE_CONTACT "ztdoor maintainers <ztdoor@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
