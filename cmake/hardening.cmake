# Release builds carry the hardening that Debian builds its own packages with: the flags come from
# dpkg-buildflags with all hardening on where it is installed, and from the same list, written out, where
# it is not. Debug, sanitizer and fuzz builds are left as they are.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(release_configs "$<NOT:$<CONFIG:Debug>>")

# Position-independent executables, which address space layout randomisation needs.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # How much to optimise and whether to keep debugging information is the build type's choice; the
    # build's paths are mapped for reproducibility (reproducible.cmake).
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?|ffile-prefix-map=.*)$")
    set(hardening_${kind} ${flags})
  endforeach()
else()
  set(hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()

# Newer releases add these two to the list; where the compiler has them, every release build gets them.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "has${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag} AND NOT flag IN_LIST hardening_CXXFLAGS)
    list(APPEND hardening_CXXFLAGS ${flag})
  endif()
endforeach()

add_compile_options("$<${release_configs}:${hardening_CPPFLAGS};${hardening_CXXFLAGS}>")
add_link_options("$<${release_configs}:${hardening_LDFLAGS}>")
