# Installation and the Debian package, included once the program target exists:
#   cmake --install <build>            -> <prefix>/bin, share/applications, share/icons, share/doc
#   cpack -G DEB  (in the build folder) -> quillon_<version>_<arch>.deb
include(GNUInstallDirs)

set(QUILLON_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillon)

# The desktop icon comes from the same drawing as the window's icon, so it is
# made at build time instead of being kept as a second copy.
set(QUILLON_ICON_FILES)
foreach(size IN ITEMS 64 128 256)
  set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  set(icon_file ${icon_dir}/quillon.png)
  add_custom_command(OUTPUT ${icon_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND quillon_icon_tool ${icon_file} ${size}
    DEPENDS quillon_icon_tool
    COMMENT "Drawing the ${size} x ${size} program icon"
    VERBATIM)
  list(APPEND QUILLON_ICON_FILES ${icon_file})
  install(FILES ${icon_file}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quillon_icons ALL DEPENDS ${QUILLON_ICON_FILES})

install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QUILLON_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillon developers")
set(CPACK_PACKAGE_CONTACT "Quillon developers <quillon@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillon developers <quillon@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillon carves a maze whose wall thickness follows the tones of a photograph,\nso the finished maze shows the picture when seen from a distance. The maze\nis saved as a picture, an HPGL plot file, a Gerber PCB layer, an SVG drawing\nor a printable PDF page, and printed directly.")
# Libraries are found by dpkg-shlibdeps; Qt's platform plugins are loaded at run
# time, so nothing links to them and they must be named here, as must the font
# the printed pages' caption is set in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
