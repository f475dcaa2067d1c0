# Build choices, carried into the code through a generated header.
option(QUANTREL_DEV_SERVER "Load the UI from the development server instead of embedding it" OFF)
set(QUANTREL_DEV_SERVER_URL "http://localhost:1420" CACHE STRING "Development server origin (with QUANTREL_DEV_SERVER)")

if(QUANTREL_DEV_SERVER)
  set(QUANTREL_DEV_SERVER_URL_CXX "${QUANTREL_DEV_SERVER_URL}")
else()
  set(QUANTREL_DEV_SERVER_URL_CXX "")
endif()

# The one place the version is written; the code, the Windows resources, the package and
# the metainfo all take it from the project.
set(QUANTREL_VERSION "${PROJECT_VERSION}")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/src/core/build_config.h.in"
               "${CMAKE_CURRENT_BINARY_DIR}/generated/core/build_config.h" @ONLY)

add_library(quantrel_build_options INTERFACE)
target_include_directories(quantrel_build_options INTERFACE "${CMAKE_CURRENT_BINARY_DIR}/generated")
