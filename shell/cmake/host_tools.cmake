# The generators that run during the build (embed_assets, quantrel_icon_generator).
# A cross build makes them with the host's compiler in a build of their own and
# imports them under the same names, or takes those of a native build already made.
if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools)
  return()
endif()

set(QUANTREL_HOST_TOOLS_DIR "" CACHE PATH
    "Folder of the generators built for this host (a native build's tools/); empty: built here")
if(QUANTREL_HOST_TOOLS_DIR)
  foreach(tool embed_assets quantrel_icon_generator)
    if(NOT EXISTS "${QUANTREL_HOST_TOOLS_DIR}/${tool}")
      message(FATAL_ERROR "No ${tool} in QUANTREL_HOST_TOOLS_DIR (${QUANTREL_HOST_TOOLS_DIR}): build the native tree first")
    endif()
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${QUANTREL_HOST_TOOLS_DIR}/${tool}")
  endforeach()
  return()
endif()

include(ExternalProject)
set(host_tools_dir "${CMAKE_CURRENT_BINARY_DIR}/host-tools")
ExternalProject_Add(quantrel_host_tools
  SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tools"
  BINARY_DIR "${host_tools_dir}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS "${host_tools_dir}/embed_assets" "${host_tools_dir}/quantrel_icon_generator")
foreach(tool embed_assets quantrel_icon_generator)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${host_tools_dir}/${tool}")
  add_dependencies(${tool} quantrel_host_tools)
endforeach()
