# Install rules and the Debian package (CPack DEB). `scripts/package.sh` builds the .deb
# from a clean tree; `cmake --install` into a staging folder gives the same layout.

set(CMAKE_INSTALL_DOCDIR share/doc/drogowid)
include(GNUInstallDirs)

install(TARGETS drogowid-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(DROGOWID_UI)
  install(TARGETS drogowid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(PAKIET_ZRODLA ${CMAKE_SOURCE_DIR}/packaging)
set(PAKIET_GZ ${CMAKE_BINARY_DIR}/pakiet)
# Manual pages and the changelog are installed compressed, without a time stamp in the
# gzip header, so two builds give the same bytes.
set(PAKIET_SKOMPRESOWANE)
foreach(plik man/drogowid.1 man/drogowid-cli.1 changelog)
  get_filename_component(nazwa ${plik} NAME)
  add_custom_command(OUTPUT ${PAKIET_GZ}/${nazwa}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PAKIET_GZ}
                     COMMAND gzip -9n -c ${PAKIET_ZRODLA}/${plik} > ${PAKIET_GZ}/${nazwa}.gz
                     DEPENDS ${PAKIET_ZRODLA}/${plik} VERBATIM)
  list(APPEND PAKIET_SKOMPRESOWANE ${PAKIET_GZ}/${nazwa}.gz)
endforeach()
add_custom_target(pakiet_pliki ALL DEPENDS ${PAKIET_SKOMPRESOWANE})

install(FILES ${PAKIET_GZ}/drogowid.1.gz ${PAKIET_GZ}/drogowid-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PAKIET_GZ}/changelog.gz ${PAKIET_ZRODLA}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PAKIET_ZRODLA}/bash-completion/drogowid-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(DROGOWID_UI)
  install(FILES ${PAKIET_ZRODLA}/drogowid.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PAKIET_ZRODLA}/drogowid.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PAKIET_ZRODLA}/pl.drogowid.drogowid.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
# Reference data converted by scripts/dane_referencyjne/ (postal codes, settlement
# numbers, tax offices), shipped when present: the program reads them from
# <bin>/../share/drogowid/.
file(GLOB PAKIET_DANE CONFIGURE_DEPENDS ${PAKIET_ZRODLA}/dane/*.tsv)
if(PAKIET_DANE)
  install(FILES ${PAKIET_DANE} DESTINATION ${CMAKE_INSTALL_DATADIR}/drogowid)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drogowid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Drogowid <pakiety@drogowid.pl>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "company car records: mileage, costs, depreciation, loans")
# The synopsis is the summary above; CPack indents these lines and turns the empty one
# into the " ." of a Debian description.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Drogowid keeps the records of a small firm's company cars: the register\n"
       "with insurance, inspection and service dates, the mileage record (with the\n"
       "VAT mileage record and the allowance for employees' private cars), running\n"
       "costs, a straight-line depreciation plan and a loan calculator, with its own\n"
       "printouts and preview. The program speaks Polish.\n"
       "\n"
       "drogowid-cli lists the same data and runs backups without a display.")
# Libraries from the binaries; then what Qt loads at run time (the platform plugins, the
# SVG image plugin for the icons, Qt's own Polish texts for the standard dialogs), the
# fonts the printouts are laid out with, and xdg-utils for the mail hand-off and opening
# addresses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
