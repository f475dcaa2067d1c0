# Release binaries are optimised for size, unused sections dropped and symbols stripped.
add_library(quantrel_small_release INTERFACE)
if(MSVC)
  target_compile_options(quantrel_small_release INTERFACE $<$<CONFIG:Release>:/O1 /Gy>)
  target_link_options(quantrel_small_release INTERFACE $<$<CONFIG:Release>:/OPT:REF /OPT:ICF>)
else()
  target_compile_options(quantrel_small_release INTERFACE $<$<CONFIG:Release>:-Os -ffunction-sections -fdata-sections>)
  target_link_options(quantrel_small_release INTERFACE $<$<CONFIG:Release>:-s -Wl,--gc-sections -Wl,--as-needed>)
endif()
if(NOT WIN32)
  # The hardening that Debian expects of an installed program (ELF only: mingw's linker has no -z).
  target_compile_options(quantrel_small_release INTERFACE
    $<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2 -fstack-protector-strong>)
  target_link_options(quantrel_small_release INTERFACE $<$<CONFIG:Release>:-Wl,-z,relro -Wl,-z,now>)
endif()
