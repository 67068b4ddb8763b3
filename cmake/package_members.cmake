# Run by cpack on the finished package. cpack writes the three members of a .deb with the modes that the
# builder's umask gave them on disk; dpkg-deb writes 644 whatever the umask, and so does this, in place.
# A .deb is an ar archive: an 8-byte signature, then for each member a 60-byte header (name 16, date 12,
# owner 6, group 6, mode 8, size 10, end 2) and its bytes, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" package_size)
  set(header 8)
  while(header LESS package_size)
    math(EXPR mode_at "${header} + 40")
    math(EXPR size_at "${header} + 48")
    file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none" _ "${package}" ${mode_at}
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
