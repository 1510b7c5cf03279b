# Installation and the Debian package. Included by app/CMakeLists.txt once the
# program target quillon exists:
#   cmake --install <build>            -> <prefix>/bin, share/applications, share/icons, share/doc
#   cpack -G DEB  (in the build folder) -> quillon_<version>_<arch>.deb
include(GNUInstallDirs)

set(QUILLON_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillon)
set(QUILLON_SAMPLES_DIR ${CMAKE_CURRENT_LIST_DIR}/resources/samples)

# The desktop icon comes from the same drawing as the window's icon, so it is
# made at build time instead of being kept as a second copy.
add_executable(quillon_icon_tool ${CMAKE_CURRENT_LIST_DIR}/icontool.cpp)
target_link_libraries(quillon_icon_tool PRIVATE quillon_artwork)
set_target_properties(quillon_icon_tool PROPERTIES AUTOMOC OFF)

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

# The sample pictures are built into the program; their licence notes, the
# licence texts and the untouched originals (the source of the GPL picture)
# travel with it.
foreach(note IN ITEMS NOTICE LICENSES.md GPL-2.txt matplotlib-data-copyright.txt)
  if(EXISTS ${QUILLON_SAMPLES_DIR}/${note})
    install(FILES ${QUILLON_SAMPLES_DIR}/${note} DESTINATION ${QUILLON_DOC_DIR}/samples)
  endif()
endforeach()
if(IS_DIRECTORY ${QUILLON_SAMPLES_DIR}/originals)
  install(DIRECTORY ${QUILLON_SAMPLES_DIR}/originals DESTINATION ${QUILLON_DOC_DIR}/samples)
endif()

# The command line tool lives in a folder added after this one, so its install
# rule waits until the whole tree has been read.
function(quillon_install_command_line_tool)
  if(TARGET quillon-cli)
    install(TARGETS quillon-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quillon_install_command_line_tool)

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
  "Quillon carves a maze whose wall thickness follows the tones of a photograph,\nso the finished maze shows the picture when seen from a distance. The maze\nis saved as a picture, an HPGL plot file or a Gerber PCB layer.")
# Libraries are found by dpkg-shlibdeps; Qt's platform plugins are loaded at run
# time, so nothing links to them and they must be named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
