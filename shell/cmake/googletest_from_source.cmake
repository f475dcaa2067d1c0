# GoogleTest for a cross build, compiled from Debian's `googletest` sources.
set(QUANTREL_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources for a cross build")
if(NOT EXISTS "${QUANTREL_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${QUANTREL_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${QUANTREL_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/_deps/googletest" EXCLUDE_FROM_ALL SYSTEM)
