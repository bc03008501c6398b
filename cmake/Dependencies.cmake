# Third-party libraries, as imported targets:
#   orv::sqlite3  SQLite (every configuration)
#   orv::jpeg     libjpeg-turbo, IJG API (Windows: built; native: Debian's)
#   orv::gcrypt   libgcrypt with libgpg-error (Windows)
#   orv::mpg123   libmpg123, the MPEG audio decoder (every configuration)
#   orv::ical     libical, the iCalendar library (native and Windows x64)
# scripts/setup builds SQLite, libjpeg-turbo, libmpg123 and libical into
# build/deps/<target>;
# libgcrypt comes from Debian's MinGW package.

set(ORV_DEPS_ROOT ${PROJECT_SOURCE_DIR}/build/deps CACHE PATH "Where scripts/setup put the built libraries")
if(ORV_WINDOWS)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(ORV_TRIPLET x86_64-w64-mingw32)
  else()
    set(ORV_TRIPLET i686-w64-mingw32)
  endif()
  set(ORV_DEPS_DIR ${ORV_DEPS_ROOT}/${ORV_TRIPLET})
else()
  set(ORV_DEPS_DIR ${ORV_DEPS_ROOT}/native)
endif()

function(_orv_import_static target lib include_dir)
  if(NOT EXISTS ${lib})
    message(FATAL_ERROR "${lib} is missing: run scripts/setup first")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${lib}
    INTERFACE_INCLUDE_DIRECTORIES ${include_dir})
endfunction()

_orv_import_static(orv::sqlite3 ${ORV_DEPS_DIR}/lib/libsqlite3.a ${ORV_DEPS_DIR}/include)
if(NOT ORV_WINDOWS)
  find_package(Threads REQUIRED)
  set_property(TARGET orv::sqlite3 APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads m)
endif()
_orv_import_static(orv::mpg123 ${ORV_DEPS_DIR}/lib/libmpg123.a ${ORV_DEPS_DIR}/include)
if(ORV_WINDOWS)
  # Its file-name helpers (PathIsRelativeW, PathCombineW).
  set_property(TARGET orv::mpg123 APPEND PROPERTY INTERFACE_LINK_LIBRARIES shlwapi)
else()
  set_property(TARGET orv::mpg123 APPEND PROPERTY INTERFACE_LINK_LIBRARIES m)
endif()

if(ORV_WINDOWS)
  _orv_import_static(orv::jpeg ${ORV_DEPS_DIR}/lib/libjpeg.a ${ORV_DEPS_DIR}/include)

  set(_mingw_lib /usr/${ORV_TRIPLET}/lib)
  _orv_import_static(orv::gpg-error ${_mingw_lib}/libgpg-error.a /usr/${ORV_TRIPLET}/include)
  _orv_import_static(orv::gcrypt ${_mingw_lib}/libgcrypt.a /usr/${ORV_TRIPLET}/include)
  set_property(TARGET orv::gcrypt APPEND PROPERTY INTERFACE_LINK_LIBRARIES orv::gpg-error ws2_32)
else()
  # Debian's libjpeg62-turbo-dev: the same library and API, for the native
  # tests and fuzzing of the decoder.
  find_package(JPEG REQUIRED)
  add_library(orv::jpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(orv::jpeg INTERFACE JPEG::JPEG)
endif()

# The 32-bit tree builds the lunar library alone, which needs no iCalendar.
if(NOT ORV_WINDOWS OR ORV_TRIPLET STREQUAL "x86_64-w64-mingw32")
  _orv_import_static(orv::ical ${ORV_DEPS_DIR}/lib/libical.a ${ORV_DEPS_DIR}/include)
  set_property(TARGET orv::ical APPEND PROPERTY
    INTERFACE_COMPILE_DEFINITIONS LIBICAL_ICAL_STATIC_DEFINE)
  if(NOT ORV_WINDOWS)
    set_property(TARGET orv::ical APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads m)
  endif()
endif()
