# Warnings for our own code, as an interface target rather than global flags, and fatal:
# third-party code (GoogleTest, Brotli) does not link it, so only our targets stop on one.
add_library(quantrel_warnings INTERFACE)
if(MSVC)
  target_compile_options(quantrel_warnings INTERFACE /W4 /permissive- /WX)
else()
  target_compile_options(quantrel_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
endif()
