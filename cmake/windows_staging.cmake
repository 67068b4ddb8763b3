# Run by the build (cmake -P) once the Windows files are staged: makes them the same bytes from the same
# commit wherever, whenever and by whomever they are built. Every staged file gets fixed permissions and
# the time SOURCE_DATE_EPOCH; the zip lists them in a fixed order with that time in UTC; the installer
# takes them from a list in the same order, written here, instead of from the order a folder is read in.
# Takes STAGING (the folder), EPOCH, ZIP (the zip to make), ZIP_PROGRAM (Info-ZIP's zip) and NSIS_LIST
# (the list of the installer's licence files).
file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE ${STAGING} ${STAGING}/*)
list(SORT members)
set(nsis_files "")
foreach(member IN LISTS members)
  if(member MATCHES "\\.exe$")
    file(CHMOD ${STAGING}/${member} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${STAGING}/${member} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  if(member MATCHES "^licences/")
    string(APPEND nsis_files "File \"${STAGING}/${member}\"\n")
  endif()
endforeach()
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${STAGING} ${STAGING}/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${STAGING}/${folder})
    file(CHMOD ${STAGING}/${folder} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
execute_process(COMMAND touch --no-dereference --date=@${EPOCH} ${members} WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${NSIS_LIST} "${nsis_files}")

# The zip takes its members' times (set above) and keeps them in local time, so it is made in UTC; it
# leaves out the fields that would carry the files' change times and the builder's user and group.
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D ${ZIP} ${members}
                WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)
