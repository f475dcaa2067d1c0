# The UI build output and the app's icon files, compressed into a generated C++ asset table in
# the build tree.
set(QUANTREL_UI_DIR "${CMAKE_CURRENT_SOURCE_DIR}/../dist" CACHE PATH "UI build output to embed")

function(quantrel_add_embedded_ui target)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_ui_assets.cc")
  set(ui_files "")
  if(NOT QUANTREL_DEV_SERVER)
    if(NOT EXISTS "${QUANTREL_UI_DIR}/index.html")
      message(FATAL_ERROR "No UI build in ${QUANTREL_UI_DIR}: run `npx vite build --config ui/vite.config.ts` "
                          "first, or set QUANTREL_UI_DIR")
    endif()
    # The UI build renames its fingerprinted files, so the list itself is re-read on every build.
    file(GLOB_RECURSE ui_files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${QUANTREL_UI_DIR}/*")
    list(SORT ui_files)
  endif()

  # The app's icon files (app_icons.cmake) are served beside the UI's own.
  set(icon_files "")
  if(NOT QUANTREL_DEV_SERVER)
    set(icon_files --root "${QUANTREL_ICONS_DIR}/ui" ${QUANTREL_UI_ICON_FILES})
  endif()

  add_custom_command(
    OUTPUT "${generated}"
    COMMAND embed_assets "${generated}" "${QUANTREL_UI_DIR}" ${ui_files} ${icon_files}
    DEPENDS embed_assets ${ui_files} ${QUANTREL_UI_ICON_FILES}
    COMMENT "Embedding the UI from ${QUANTREL_UI_DIR}"
    VERBATIM)
  add_library(${target} STATIC "${generated}")
  target_link_libraries(${target} PRIVATE quantrel_core)
endfunction()
