# The installed layout (bin/, share/ardow/, the desktop entry, icons, AppStream
# metadata, manual pages, copyright and changelog) and the .deb that `make package` builds.
set(ARDOW_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/ardow)

# The read-only data: catalogues, lists, pictures, the defaults and the factory settings.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${ARDOW_DATA_DESTINATION}
        FILES_MATCHING PATTERN "*.dat" PATTERN "*.DAT" PATTERN "*.bmp")

configure_file(${CMAKE_CURRENT_LIST_DIR}/ardow.desktop.in ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ardow.metainfo.xml.in ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${ARDOW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Who answers for the package: its Maintainer field, the changelog's signature
# and the contact of the copyright file.
set(ARDOW_MAINTAINER "Ardo Night Tutor maintainers <maintainers@ardow.org>" CACHE STRING
    "Name and address of the package's maintainer")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)

# The manual pages and the changelog are installed compressed, by "gzip -9n",
# which gives the same bytes at every build.
find_program(ARDOW_GZIP gzip REQUIRED)
set(ARDOW_GZIPPED_DIR ${PROJECT_BINARY_DIR}/gzipped)
set(gzipped "")
foreach(source ${CMAKE_CURRENT_LIST_DIR}/ardow.1 ${CMAKE_CURRENT_LIST_DIR}/ardow-chart.1
               ${PROJECT_BINARY_DIR}/packaging/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${ARDOW_GZIPPED_DIR}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ARDOW_GZIPPED_DIR}/${name}
    COMMAND ${ARDOW_GZIP} -9nf ${ARDOW_GZIPPED_DIR}/${name}
    DEPENDS ${source} VERBATIM)
  list(APPEND gzipped ${ARDOW_GZIPPED_DIR}/${name}.gz)
endforeach()
add_custom_target(ardow_docs ALL DEPENDS ${gzipped})
install(FILES ${ARDOW_GZIPPED_DIR}/ardow.1.gz ${ARDOW_GZIPPED_DIR}/ardow-chart.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/SOURCES.md ${PROJECT_BINARY_DIR}/packaging/copyright
              ${ARDOW_GZIPPED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ardow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ardo Night Tutor authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ardo Night Tutor, a star chart and sky quiz trainer")
# Lines of at most 80 characters: the package managers show them as they are.
set(CPACK_PACKAGE_DESCRIPTION "An astronomy trainer for amateur astronomers, students and teachers.
It draws star charts of any part of the sky from small catalogues built from
public data (1572 stars, the 110 Messier objects, 143 named stars,
constellation figures and boundaries): centre a chart on a constellation or a
Messier object, pan and zoom it, click a star or an object to read its data.
A picture of the Moon shows 33 named features.

Five quizzes end with a score: constellations, bright-star names, Messier
objects, lunar features and the Greek alphabet. Every run is remembered; a
progress panel shows the scores and the items missed most often, and a
practice run asks only those. ardow-chart draws the charts into PNG files and
writes printable quiz worksheets with an answer key as PDF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ARDOW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt 6 Widgets (the X11 platform plugin comes with libqt6gui6) and the faces the
# charts and panels are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6 (>= 6.4), libqt6printsupport6 (>= 6.4), fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
