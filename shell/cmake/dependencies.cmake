# System libraries, found through pkg-config; nothing is downloaded.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROTLI_DECODER REQUIRED IMPORTED_TARGET libbrotlidec)
pkg_check_modules(BROTLI_ENCODER REQUIRED IMPORTED_TARGET libbrotlienc)
if(NOT WIN32)
  # epoxy comes with GTK; the shell asks it for the GL renderer.
  pkg_check_modules(GTK_WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1 epoxy)
endif()
