# The Windows program's two deliveries, made with it: an installer made with NSIS, which installs for the
# user or for everyone, and a zip of the program file for those who want no installer. The licence
# notices of Qt (built into the program), of the bundled fonts and of the program go with both. Both are
# reproducible: windows_staging.cmake fixes the staged files' permissions, times and order.
find_program(MAKENSIS makensis REQUIRED)
find_program(ZIP_PROGRAM zip REQUIRED)
set(staging ${PROJECT_BINARY_DIR}/package/staging)
set(installer ${PROJECT_BINARY_DIR}/package/oraculon-${PROJECT_VERSION}-setup.exe)
set(zip ${PROJECT_BINARY_DIR}/package/oraculon-${PROJECT_VERSION}-windows.zip)
set(licence_list ${PROJECT_BINARY_DIR}/package/licences.nsh)
set(liberation_copyright /usr/share/doc/fonts-liberation/copyright)
file(GLOB qt_licences ${ORACULON_WINDOWS_QT}/licences/*)
if(NOT qt_licences)
  message(FATAL_ERROR "No licence texts in ${ORACULON_WINDOWS_QT}/licences: make the static Qt with scripts/windows-toolchain.sh")
endif()

add_custom_command(OUTPUT ${installer} ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}/licences
  # strip writes the time it runs into the program's header, or SOURCE_DATE_EPOCH where that is set.
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ORACULON_SOURCE_DATE_EPOCH}
          ${CMAKE_STRIP} -o ${staging}/oraculon.exe $<TARGET_FILE:oraculon>
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_licences} ${staging}/licences/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${staging}/licences/oraculon.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${liberation_copyright} ${staging}/licences/liberation-fonts.txt
  COMMAND ${CMAKE_COMMAND} -DSTAGING=${staging} -DEPOCH=${ORACULON_SOURCE_DATE_EPOCH} -DZIP=${zip} -DZIP_PROGRAM=${ZIP_PROGRAM}
          -DNSIS_LIST=${licence_list} -P ${CMAKE_CURRENT_LIST_DIR}/windows_staging.cmake
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ORACULON_SOURCE_DATE_EPOCH}
          ${MAKENSIS} -V2 -INPUTCHARSET UTF8
          -DVERSION=${PROJECT_VERSION} "-DDEVELOPER=${ORACULON_DEVELOPER}" -DPROGRAM=${staging}/oraculon.exe
          -DLICENCE_LIST=${licence_list}
          -DICON=${PROJECT_SOURCE_DIR}/windows/pictures/oraculon.ico -DOUTFILE=${installer}
          ${PROJECT_SOURCE_DIR}/desktop/windows/oraculon.nsi
  DEPENDS oraculon ${PROJECT_SOURCE_DIR}/desktop/windows/oraculon.nsi ${CMAKE_CURRENT_LIST_DIR}/windows_staging.cmake ${qt_licences}
  VERBATIM)
add_custom_target(windows_packages ALL DEPENDS ${installer} ${zip})
