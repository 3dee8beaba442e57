# The installed layout (bin/, share/ardow/, the desktop entry, icons, AppStream
# metadata, manual pages, licences) and the .deb that `make package` builds.
set(ARDOW_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/ardow)

# The read-only data: catalogues, lists, pictures, the defaults and the factory settings.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${ARDOW_DATA_DESTINATION}
        FILES_MATCHING PATTERN "*.dat" PATTERN "*.DAT" PATTERN "*.bmp")

configure_file(${CMAKE_CURRENT_LIST_DIR}/ardow.desktop.in ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ardow.metainfo.xml.in ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/ardow.1 ${CMAKE_CURRENT_LIST_DIR}/ardow-chart.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/SOURCES.md ${CMAKE_CURRENT_LIST_DIR}/LICENSES.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ardow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ardo Night Tutor authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ardo Night Tutor, a star chart and sky quiz trainer")
set(CPACK_PACKAGE_DESCRIPTION "Draws star charts of any part of the sky, shows a labelled Moon and runs five \
quizzes: constellations, bright-star names, Messier objects, lunar features and the Greek alphabet.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ardo Night Tutor authors <ardow@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt 6 Widgets (the X11 platform plugin comes with libqt6gui6) and the faces the
# charts and panels are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
