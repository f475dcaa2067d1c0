# Warnings for our own code, as an interface target rather than global flags.
add_library(quantrel_warnings INTERFACE)
if(MSVC)
  target_compile_options(quantrel_warnings INTERFACE /W4 /permissive-)
else()
  target_compile_options(quantrel_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()
