# Installing the program as a desktop knows it: the executable, a desktop entry for the application
# menu, the icon in the hicolor theme, AppStream metainfo for software centres and a manual page; and
# the Debian package made of all that with CPack (tools/package-deb.sh).
include(GNUInstallDirs)

# The desktop entry, the icon and the metainfo are named after this id. The project has no domain of
# its own, so the id and the maintainer's address take the one reserved for examples.
set(QV_APP_ID org.example.quorvane)
# The windows name their desktop entry, so that a desktop shows them under its name and icon.
target_compile_definitions(quorvane_qt PRIVATE QV_APP_ID="${QV_APP_ID}")
set(QV_MAINTAINER "Quorvane developers <quorvane@example.org>")
# This version's release, for the metainfo, the manual page and the Debian changelog.
set(QV_RELEASE_DATE 2026-12-12)
set(QV_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 00:00:00 +0000")
# dpkg-shlibdeps finds the libraries the executable links. It cannot see the fonts the windows ask for
# by name, nor a library the program opens itself while it runs: those are named here.
set(QV_RUNTIME_DEPENDS libasound2 fonts-wqy-microhei fonts-arphic-ukai)
# Qt's Wayland platform, so that the program also starts in a Wayland session without an X server.
set(QV_RUNTIME_RECOMMENDS qt6-wayland)

set(QV_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(QV_PACKAGING_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)
foreach(file quorvane.desktop quorvane.metainfo.xml)
  string(REPLACE quorvane ${QV_APP_ID} installed_name ${file})
  configure_file(${QV_PACKAGING_DIR}/${file}.in ${QV_PACKAGING_OUT}/${installed_name} @ONLY)
endforeach()

# The icon theme's PNG is made from the icon the program embeds, by a small tool of our own.
add_executable(quorvane_icon_png packaging/icon_png.cpp)
target_link_libraries(quorvane_icon_png PRIVATE quorvane_toolkit quorvane_artwork PNG::PNG)
set(QV_ICON_PNG ${QV_PACKAGING_OUT}/${QV_APP_ID}.png)
add_custom_command(OUTPUT ${QV_ICON_PNG}
  COMMAND quorvane_icon_png ${QV_ICON_PNG}
  DEPENDS quorvane_icon_png
  VERBATIM)

# Debian wants the changelog and the manual page compressed without a time stamp.
foreach(file changelog quorvane.1)
  configure_file(${QV_PACKAGING_DIR}/${file}.in ${QV_PACKAGING_OUT}/${file} @ONLY)
  add_custom_command(OUTPUT ${QV_PACKAGING_OUT}/${file}.gz
    COMMAND gzip -9nkf ${QV_PACKAGING_OUT}/${file}
    DEPENDS ${QV_PACKAGING_OUT}/${file}
    VERBATIM)
endforeach()
add_custom_target(quorvane_install_files ALL
  DEPENDS ${QV_ICON_PNG} ${QV_PACKAGING_OUT}/changelog.gz ${QV_PACKAGING_OUT}/quorvane.1.gz)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QV_PACKAGING_OUT}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QV_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${QV_PACKAGING_OUT}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QV_PACKAGING_OUT}/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QV_PACKAGING_OUT}/changelog.gz ${QV_PACKAGING_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane developers")
set(CPACK_PACKAGE_CONTACT ${QV_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small two-window form that connects to no service")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${QV_PACKAGING_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN QV_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN QV_RUNTIME_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
include(CPack)
