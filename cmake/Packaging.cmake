# Documentation that goes with the programs, and the Debian package (cpack -G DEB).

# Man pages and the changelog are installed compressed, as Debian wants them; -n keeps the
# archive free of time stamps, so that the same sources give the same package.
set(quilmere_man_pages quilmere-cli.1)
if(QUILMERE_GUI)
  list(APPEND quilmere_man_pages quilmere.1)
endif()
set(quilmere_compressed_docs)
foreach(page IN LISTS quilmere_man_pages)
  configure_file(share/${page}.in ${PROJECT_BINARY_DIR}/share/${page} @ONLY)
  list(APPEND quilmere_compressed_docs share/${page})
endforeach()
configure_file(share/changelog.in ${PROJECT_BINARY_DIR}/share/changelog @ONLY)
list(APPEND quilmere_compressed_docs share/changelog)

set(quilmere_gzipped)
foreach(doc IN LISTS quilmere_compressed_docs)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${doc}.gz
    COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/${doc} > ${PROJECT_BINARY_DIR}/${doc}.gz
    DEPENDS ${PROJECT_BINARY_DIR}/${doc} VERBATIM)
  list(APPEND quilmere_gzipped ${PROJECT_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(quilmere_docs ALL DEPENDS ${quilmere_gzipped})

foreach(page IN LISTS quilmere_man_pages)
  install(FILES ${PROJECT_BINARY_DIR}/share/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES share/copyright ${PROJECT_BINARY_DIR}/share/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME quilmere)
set(CPACK_PACKAGE_VENDOR "The Quilmere developers")
set(CPACK_PACKAGE_CONTACT "The Quilmere developers <developers@quilmere.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the binaries link come from dpkg-shlibdeps; what they load at run time without
# linking it (the window's platform plugins, the font behind "arial") is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUILMERE_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
endif()
# The extended description; CPack puts the summary above it and indents every line.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quilmere reads the XML history that a DKP-tracking game add-on exports, a DKP"
  "history or a loot history, and turns every record into one !dkp command line"
  "for a raid's chat bot, with every in-game player name replaced by the player's"
  "Discord name from a two-column names file."
  "."
  "The window takes its files from buttons or from a drop and puts the lines on"
  "the clipboard, ready to paste into the chat; quilmere-cli prints them on"
  "standard output for scripts. A file that cannot be converted is refused with"
  "the reason, and nothing of it reaches the clipboard.")

include(CPack)
