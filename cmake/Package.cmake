# The Debian package (scripts/package.sh): the programs and the gateway
# library in /usr/lib/pandian (the programs find database/ and libmsdp.so
# beside themselves; an installed one keeps its database in the user's data
# folder instead), commands in /usr/bin, the desktop entry, icon, AppStream
# metadata, the command's manual and man page.
include(GNUInstallDirs)
# Two packages: the programs (component pandian) and the library for
# hosts (component dev, cmake/Library.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME pandian)
set(TESS_APP_ID io.github.pandian.Pandian)
set(TESS_PKG_LIBDIR lib/pandian)

install(TARGETS pandian tessaron pandian-makedb RUNTIME DESTINATION ${TESS_PKG_LIBDIR})
install(TARGETS msdp LIBRARY DESTINATION ${TESS_PKG_LIBDIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
foreach(program pandian tessaron pandian-makedb)
  file(CREATE_LINK ../${TESS_PKG_LIBDIR}/${program} ${CMAKE_BINARY_DIR}/package/${program} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/package/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${pkg}/${TESS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${TESS_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${pkg}/${TESS_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/package/${TESS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/${TESS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, compressed as Debian keeps them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/tessaron.1.gz
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/tessaron.1 > ${CMAKE_BINARY_DIR}/package/tessaron.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/tessaron.1)
add_custom_target(manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/package/tessaron.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/tessaron.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/tessaron.md ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packaging needs only the installed targets, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pandian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL pandian dev)
set(CPACK_DEBIAN_PANDIAN_PACKAGE_NAME pandian)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtessaron-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "Tessaron runtime component for host applications (development files)\nlibtessaron.a with the headers a host includes, the CMake package Tessaron\n(find_package(Tessaron CONFIG), target Tessaron::Tessaron) and tessaron.pc.")
# A static library: a host links the libraries it was built on.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev, libsqlite3-dev, unixodbc-dev, libcurl4-openssl-dev | libcurl-dev, libgmime-3.0-dev, pkg-config, libqt6sql6-sqlite")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "pandian maintainers <pandian@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stocktaking by barcode (数据盘点管理) and the tessaron command")
set(CPACK_PACKAGE_DESCRIPTION "pandian counts scanned barcodes in a local database and shows the count;\ncounts go out to CSV or Excel files and come back in from CSV.\ntessaron hosts the runtime component on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Loaded at run time, so not found by shlibdeps: the Qt SQL drivers and
# the desktop platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-odbc, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-zenhei, tdsodbc")
include(CPack)
