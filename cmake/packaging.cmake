# A Debian package of what "cmake --install" puts in place: cpack --preset deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oraculon)
set(CPACK_PACKAGE_VENDOR "${ORACULON_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${ORACULON_DEVELOPER} <${ORACULON_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORACULON_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A program for the desktop, installed where every user, root too, finds it on the PATH.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows name Times New Roman and MS Sans Serif; Liberation's faces stand in for them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fortune-telling toy: how likely a wish is to come true")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small desktop toy in Russian. Type a wish and your age, press Start, and
the program names the probability that the wish comes true, gives a verdict on
it and, now and then, teases you about your age.")
# Control files with the permissions that dpkg and lintian expect.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The same sources give the same package: its members are dated by the sources, not by the time the
# package is made, and their permissions do not follow the builder's umask.
configure_file(${CMAKE_CURRENT_LIST_DIR}/packaging_time.cmake.in ${PROJECT_BINARY_DIR}/packaging_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging_time.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_folders.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_members.cmake)
include(CPack)
