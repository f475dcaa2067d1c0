# The Windows resources of the executable. On Windows the resource script (the icon group
# from app_icons.cmake's icon.ico, the version record, the manifest) is compiled into
# `quantrel`, which is built as a GUI-subsystem program.

get_filename_component(QUANTREL_SHELL_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(QUANTREL_RESOURCE_SCRIPT "${QUANTREL_SHELL_DIR}/windows/quantrel.rc")
set(QUANTREL_MANIFEST "${QUANTREL_SHELL_DIR}/windows/quantrel.exe.manifest")
set(QUANTREL_RC_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated/windows")
configure_file("${QUANTREL_SHELL_DIR}/windows/version.rc.h.in"
               "${QUANTREL_RC_GENERATED_DIR}/quantrel_version.rc.h" @ONLY)

# Compiles the resource script into a Windows program: `quantrel` itself, and
# test builds that need its icon.
function(quantrel_attach_windows_resources target)
  target_sources(${target} PRIVATE "${QUANTREL_RESOURCE_SCRIPT}")
  # The resource compiler looks for icon.ico in its include directories.
  set_source_files_properties("${QUANTREL_RESOURCE_SCRIPT}" TARGET_DIRECTORY ${target}
      PROPERTIES
        INCLUDE_DIRECTORIES "${QUANTREL_ICONS_DIR};${QUANTREL_RC_GENERATED_DIR}"
        OBJECT_DEPENDS "${QUANTREL_ICONS_DIR}/icon.ico;${QUANTREL_MANIFEST}")
  add_dependencies(${target} quantrel_icons)
  if(MSVC)
    # The manifest comes from the resource script; a linker-made one would
    # be a second RT_MANIFEST resource with the same id. The entry point is
    # main(), which a GUI-subsystem link would otherwise replace by WinMain().
    target_link_options(${target} PRIVATE /MANIFEST:NO /ENTRY:mainCRTStartup)
  endif()
endfunction()

# Deferred to the end of the including directory so that `quantrel` exists
# whether it is defined before or after this file is included.
if(WIN32)
  cmake_language(DEFER CALL quantrel_attach_windows_resources quantrel)
endif()

# The compiled script read back on a Linux host; a Windows build reads the
# linked executable instead (tests/windows).
if(BUILD_TESTING AND NOT WIN32)
  add_subdirectory("${QUANTREL_SHELL_DIR}/tests/windows_resources"
                   "${CMAKE_CURRENT_BINARY_DIR}/tests/windows_resources")
endif()
