# Windows test programs of a cross build run under Wine, in a prefix of the
# build tree. The last test stops the prefix's wineserver, so nothing is left
# running after ctest.
find_program(QUANTREL_WINESERVER wineserver REQUIRED)
set(QUANTREL_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine_run.sh;${QUANTREL_WINE_PREFIX}")

add_test(NAME windows.wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c exit 0)
# No server left to stop is as good as stopping it.
add_test(NAME windows.wine_stop COMMAND sh -c "\"$0\" -k || true" "${QUANTREL_WINESERVER}")
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(windows.wine_stop PROPERTIES
    FIXTURES_CLEANUP wine ENVIRONMENT "WINEPREFIX=${QUANTREL_WINE_PREFIX}" TIMEOUT 60)

# A Windows program run under Wine; PROPERTIES as for set_tests_properties.
function(quantrel_add_wine_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "COMMAND;PROPERTIES")
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 ${arg_PROPERTIES})
endfunction()
