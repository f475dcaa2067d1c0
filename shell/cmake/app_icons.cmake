# The application icon, drawn at build time from its one design (tools/icons) into
# <build>/icons: the packaging list's PNGs, the Windows icon.ico, the hicolor theme's sizes
# and scalable SVG, the UI's notification image and page icon, and the window icon's pixels,
# which `quantrel_window_icon` compiles into the program.

set(QUANTREL_ICONS_DIR "${CMAKE_CURRENT_BINARY_DIR}/icons")
# Served beside the UI build: /icon.png and /quantrel.svg.
set(QUANTREL_UI_ICON_FILES "${QUANTREL_ICONS_DIR}/ui/icon.png" "${QUANTREL_ICONS_DIR}/ui/quantrel.svg")
set(QUANTREL_WINDOW_ICON_SOURCE "${QUANTREL_ICONS_DIR}/window_icon_images.cc")
# The hicolor theme sizes of the Linux install.
set(QUANTREL_THEME_ICON_SIDES 16 24 32 48 64 128 256)

set(QUANTREL_ICON_FILES
    "${QUANTREL_ICONS_DIR}/32x32.png"
    "${QUANTREL_ICONS_DIR}/128x128.png"
    "${QUANTREL_ICONS_DIR}/128x128@2x.png"
    "${QUANTREL_ICONS_DIR}/icon.ico"
    "${QUANTREL_ICONS_DIR}/quantrel.svg"
    ${QUANTREL_UI_ICON_FILES}
    "${QUANTREL_WINDOW_ICON_SOURCE}")
foreach(side IN LISTS QUANTREL_THEME_ICON_SIDES)
  list(APPEND QUANTREL_ICON_FILES "${QUANTREL_ICONS_DIR}/hicolor/${side}x${side}.png")
endforeach()

add_custom_command(
    OUTPUT ${QUANTREL_ICON_FILES}
    COMMAND quantrel_icon_generator "${QUANTREL_ICONS_DIR}"
    DEPENDS quantrel_icon_generator
    COMMENT "Drawing the application icons in ${QUANTREL_ICONS_DIR}"
    VERBATIM)
add_custom_target(quantrel_icons ALL DEPENDS ${QUANTREL_ICON_FILES})

add_library(quantrel_window_icon STATIC "${QUANTREL_WINDOW_ICON_SOURCE}")
target_include_directories(quantrel_window_icon PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
target_compile_features(quantrel_window_icon PRIVATE cxx_std_20)
