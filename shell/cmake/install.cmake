# The Linux install (cmake --install) and its Debian package (cpack, `make package`).
include(GNUInstallDirs)

set(QUANTREL_APP_ID "com.lumisk.desktop")
set(QUANTREL_PRODUCT_NAME "Quantrel")
set(QUANTREL_PACKAGE_NAME "lumisk-desktop")
set(QUANTREL_PACKAGE_CONTACT "lumisk <desktop@lumisk.com>")
# Date of the release that the project version names; the metainfo and the changelog carry it.
set(QUANTREL_RELEASE_DATE "2026-12-15")
set(QUANTREL_CHANGELOG_DATE "Tue, 15 Dec 2026 12:00:00 +0000")

set(packaging "${QUANTREL_SHELL_DIR}/packaging")
set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated/packaging")
configure_file("${packaging}/${QUANTREL_APP_ID}.desktop.in" "${generated}/${QUANTREL_APP_ID}.desktop" @ONLY)
configure_file("${packaging}/${QUANTREL_APP_ID}.metainfo.xml.in" "${generated}/${QUANTREL_APP_ID}.metainfo.xml" @ONLY)
configure_file("${packaging}/quantrel.1.in" "${generated}/quantrel.1" @ONLY)
configure_file("${packaging}/changelog.in" "${generated}/changelog" @ONLY)

# Debian wants the manual page and the changelog (of a native package) compressed, with no time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(file quantrel.1 changelog)
  add_custom_command(OUTPUT "${generated}/${file}.gz"
    COMMAND "${GZIP_PROGRAM}" -n -9 -c "${generated}/${file}" > "${generated}/${file}.gz"
    DEPENDS "${generated}/${file}" VERBATIM)
endforeach()
add_custom_target(quantrel_packaging_files ALL DEPENDS "${generated}/quantrel.1.gz" "${generated}/changelog.gz")

install(TARGETS quantrel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${generated}/${QUANTREL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${generated}/${QUANTREL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(side IN LISTS QUANTREL_THEME_ICON_SIDES)
  install(FILES "${QUANTREL_ICONS_DIR}/hicolor/${side}x${side}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps"
          RENAME "${QUANTREL_APP_ID}.png")
endforeach()
install(FILES "${QUANTREL_ICONS_DIR}/quantrel.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${QUANTREL_APP_ID}.svg")
install(FILES "${generated}/quantrel.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
set(docdir "${CMAKE_INSTALL_DATADIR}/doc/${QUANTREL_PACKAGE_NAME}")
install(FILES "${packaging}/copyright" DESTINATION "${docdir}")
install(FILES "${generated}/changelog.gz" DESTINATION "${docdir}" RENAME changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${QUANTREL_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "lumisk")
set(CPACK_PACKAGE_CONTACT "${QUANTREL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for the Quantrel trading-signal service")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quantrel shows the signals of a trading-signal service as they arrive, with\n"
    "desktop notifications, a market chart, the service's analyses, paper trading,\n"
    "price alerts and account settings.")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
include(CPack)
