# The Debian package, made by CPack from the install rules: cpack -G DEB in a Release build
# directory (see packaging/ci-package). Dependencies are computed from the linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumentrax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ostvald GmbH")
set(CPACK_PACKAGE_CONTACT "Lumentrax maintainers <lumentrax@ostvald.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "charts of room-climate controller recordings")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lumentrax turns the recordings of room-climate ventilation controllers into
charts: binary sampling logs from a controller's memory card, controller CSV
exports with their airDomo side files, and airDomo-VIS CSV exports.
.
It shows the data sets as a time chart with one value axis each, with the
controller's operating states as bands, lets the user choose the data sets,
time range and formats, zoom and drag the time axis and read values under the
pointer, prints the chart or writes it to PDF, and keeps the whole project in
one compressed file. English and German user interface.
.
A second command, lumentrax-export, writes the PDF pages, chart pictures,
projects and samples of many recordings at once, without a window.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
