# The same commit builds the same package wherever and whenever it is built: time stamps come from
# SOURCE_DATE_EPOCH (the reproducible-builds convention), which is the last commit's time unless the
# caller sets it, and the build machine's paths stay out of the program.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ORACULON_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE ORACULON_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
  endif()
  # A copy of the sources without their history is dated by its release.
  if(NOT GIT_FOUND OR NOT git_status EQUAL 0)
    set(ORACULON_SOURCE_DATE_EPOCH ${ORACULON_RELEASE_EPOCH})
  endif()
endif()

# Compilers write source paths into debugging information and assertions; they are written relative
# to the source folder, and the build folder's where it lies elsewhere.
set(path_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_dir_inside)
if(NOT binary_dir_inside)
  list(APPEND path_maps -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${path_maps}>")

# The resource compiler dates the files it builds in by SOURCE_DATE_EPOCH where it is set, and by their
# modification times otherwise, which are those of the checkout. Make remembers that it ran a command,
# not the time the command carried: when the time changes (a new commit), what the resource compiler
# made is removed, so that it runs again (without it: reproducible_package in a tree that built its
# package at an earlier commit).
set(ORACULON_DATED_COMMAND "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ORACULON_SOURCE_DATE_EPOCH}")
set(dated_stamp ${PROJECT_BINARY_DIR}/source_date_epoch)
set(dated_before "")
if(EXISTS ${dated_stamp})
  file(STRINGS ${dated_stamp} dated_before LIMIT_COUNT 1)
endif()
if(NOT dated_before STREQUAL ORACULON_SOURCE_DATE_EPOCH)
  file(GLOB_RECURSE dated_outputs ${PROJECT_BINARY_DIR}/*qrc_*.cpp)
  if(dated_outputs)
    file(REMOVE ${dated_outputs})
  endif()
  file(WRITE ${dated_stamp} "${ORACULON_SOURCE_DATE_EPOCH}\n")
endif()
