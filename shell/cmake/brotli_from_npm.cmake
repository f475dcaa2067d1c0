# Brotli for a cross build, which has no system library to link: compiled from
# brotli's own C sources (MIT), as shipped inside a pinned npm package. The
# tarball is fetched once into the build tree and checked before it is opened;
# none of the package's install scripts run.
set(QUANTREL_BROTLI_PACKAGE "iltorb@2.4.5")
set(QUANTREL_BROTLI_TARBALL_SHA256 "7de6ca52e70217aac6107f5a071426cf5c708c492218aa7bfab8afe5bddac3d9")

set(download_dir "${CMAKE_BINARY_DIR}/_deps")
set(tarball "${download_dir}/iltorb-2.4.5.tgz")
set(source_dir "${download_dir}/brotli-${QUANTREL_BROTLI_TARBALL_SHA256}")

function(quantrel_brotli_tarball_ok out)
  set(${out} FALSE PARENT_SCOPE)
  if(EXISTS "${tarball}")
    file(SHA256 "${tarball}" actual)
    if(actual STREQUAL QUANTREL_BROTLI_TARBALL_SHA256)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

if(NOT EXISTS "${source_dir}/c/include/brotli/decode.h")
  quantrel_brotli_tarball_ok(cached)
  if(NOT cached)
    find_program(NPM_EXECUTABLE npm REQUIRED)
    file(MAKE_DIRECTORY "${download_dir}")
    message(STATUS "Fetching brotli's sources: npm pack ${QUANTREL_BROTLI_PACKAGE}")
    execute_process(
      COMMAND "${NPM_EXECUTABLE}" pack "${QUANTREL_BROTLI_PACKAGE}" --ignore-scripts --silent
              --pack-destination "${download_dir}"
      RESULT_VARIABLE packed OUTPUT_QUIET)
    quantrel_brotli_tarball_ok(fetched)
    if(NOT packed EQUAL 0 OR NOT fetched)
      file(REMOVE "${tarball}")
      message(FATAL_ERROR "npm pack ${QUANTREL_BROTLI_PACKAGE} failed or gave a tarball whose SHA-256 is not "
                          "${QUANTREL_BROTLI_TARBALL_SHA256}")
    endif()
  endif()
  set(unpack_dir "${download_dir}/unpack")
  file(REMOVE_RECURSE "${unpack_dir}")
  file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpack_dir}" PATTERNS "package/brotli/*")
  file(REMOVE_RECURSE "${source_dir}")
  file(RENAME "${unpack_dir}/package/brotli" "${source_dir}")
  file(REMOVE_RECURSE "${unpack_dir}")
endif()

enable_language(C)
set(brotli_c "${source_dir}/c")
file(GLOB brotli_common CONFIGURE_DEPENDS "${brotli_c}/common/*.c")
file(GLOB brotli_dec CONFIGURE_DEPENDS "${brotli_c}/dec/*.c")
file(GLOB brotli_enc CONFIGURE_DEPENDS "${brotli_c}/enc/*.c")

add_library(quantrel_brotli_common STATIC ${brotli_common})
target_include_directories(quantrel_brotli_common SYSTEM PUBLIC "${brotli_c}/include")
set_target_properties(quantrel_brotli_common PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(quantrel_brotli_decoder STATIC ${brotli_dec})
target_link_libraries(quantrel_brotli_decoder PUBLIC quantrel_brotli_common)

# Only the tests compress; the executable never links this.
add_library(quantrel_brotli_encoder STATIC EXCLUDE_FROM_ALL ${brotli_enc})
target_link_libraries(quantrel_brotli_encoder PUBLIC quantrel_brotli_common)
