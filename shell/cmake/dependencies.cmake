# Libraries the shell links. Nothing is downloaded, except brotli's sources for
# a cross build (brotli_from_npm.cmake).
if(CMAKE_CROSSCOMPILING AND WIN32)
  include(brotli_from_npm)
elseif(MSVC)
  # vcpkg's brotli port.
  find_package(unofficial-brotli CONFIG REQUIRED)
  add_library(quantrel_brotli_decoder INTERFACE)
  target_link_libraries(quantrel_brotli_decoder INTERFACE unofficial::brotli::brotlidec)
  add_library(quantrel_brotli_encoder INTERFACE)
  target_link_libraries(quantrel_brotli_encoder INTERFACE unofficial::brotli::brotlienc)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BROTLI_DECODER REQUIRED IMPORTED_TARGET libbrotlidec)
  pkg_check_modules(BROTLI_ENCODER REQUIRED IMPORTED_TARGET libbrotlienc)
  add_library(quantrel_brotli_decoder INTERFACE)
  target_link_libraries(quantrel_brotli_decoder INTERFACE PkgConfig::BROTLI_DECODER)
  add_library(quantrel_brotli_encoder INTERFACE)
  target_link_libraries(quantrel_brotli_encoder INTERFACE PkgConfig::BROTLI_ENCODER)
  # epoxy comes with GTK; the shell asks it for the GL renderer.
  pkg_check_modules(GTK_WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1 epoxy)
endif()
