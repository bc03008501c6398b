# Build settings and the helper functions every folder uses:
#   orv_library(<name> [PORTABLE] SOURCES ... [DEPS ...])
#   orv_test(<name> SOURCES ... [DEPS ...] [RESOURCE_LOCK <name>...])
#   orv_fuzz_target(<name> SOURCES ... [DEPS ...] CORPUS <dir> [RUNS n])
#   orv_check_portable_sources()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 11)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ORV_WINDOWS ON)
else()
  set(ORV_WINDOWS OFF)
endif()

set(_orv_default_werror OFF)
if("$ENV{CI}")
  set(_orv_default_werror ON)
endif()
option(ORV_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ${_orv_default_werror})
option(ORV_SANITIZE "Native build: AddressSanitizer and UndefinedBehaviorSanitizer" ON)
# The tree scripts/fuzz configures: Clang, every library instrumented for
# libFuzzer's coverage.
option(ORV_FUZZ "Native Clang build: instrument the code for libFuzzer" OFF)

if(ORV_WINDOWS)
  # Unicode (W functions only), Windows 7 API level, no min/max macros.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX STRICT
                          _WIN32_WINNT=0x0601 WINVER=0x0601)
  if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    # Every Windows test binary (and GoogleTest's discovery) runs under Wine
    # in the project's private prefix.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-exec)
  endif()
elseif(ORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORV_FUZZ AND NOT ORV_WINDOWS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORV_FUZZ needs Clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(ORV_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                      -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(ORV_WARNINGS_AS_ERRORS)
  list(APPEND ORV_WARNING_FLAGS -Werror)
endif()

# GoogleTest from Debian's source package, built with the current toolchain.
set(ORV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ORV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

define_property(GLOBAL PROPERTY ORV_PORTABLE_SOURCES
  BRIEF_DOCS "Sources of libraries that must not include Windows headers"
  FULL_DOCS "Checked by orv_check_portable_sources().")

# A static library of ours. Sources are included from the tree root
# ("suite/SuiteSettings.h"), so every library exposes the root.
# PORTABLE marks code that must build without Windows headers: it is built
# in both configurations and its sources are checked.
function(orv_library name)
  cmake_parse_arguments(ARG "PORTABLE" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_PORTABLE AND NOT ORV_WINDOWS)
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ORV_WARNING_FLAGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PORTABLE)
    foreach(src IN LISTS ARG_SOURCES)
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      set_property(GLOBAL APPEND PROPERTY ORV_PORTABLE_SOURCES ${abs})
    endforeach()
  endif()
endfunction()

# A GoogleTest executable; each test case becomes its own CTest test,
# discovered when CTest runs (so building never needs Wine). Tests that share
# machine-wide state (registry keys, files in the Windows folder) name it in
# RESOURCE_LOCK and CTest never runs two of them at once.
# PORTABLE tests are built in the native configuration too.
function(orv_test name)
  cmake_parse_arguments(ARG "PORTABLE" "TIMEOUT" "SOURCES;DEPS;RESOURCE_LOCK" ${ARGN})
  if(NOT ARG_PORTABLE AND NOT ORV_WINDOWS)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ORV_WARNING_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_RESOURCE_LOCK)
    # A list of locks passed through the discovery's PROPERTIES loses all
    # but its first.
    orv_discovered_tests_property(${name} RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
endfunction()

# A test of real windows on the test display: on the GUI fixture
# (platform/ui/testing), or starting the real programs. All of them share
# one lock: they move the real pointer, read the screen and change the
# foreground window, so two never run at the same time. STORES adds the
# lock of the suite's machine-wide stores (registry keys, files in the
# Windows folder). LOCKS names further locks. Windows builds only.
#   orv_gui_test(<name> SOURCES ... [DEPS ...] [STORES] [LOCKS ...] [TIMEOUT s])
function(orv_gui_test name)
  cmake_parse_arguments(ARG "STORES" "TIMEOUT" "SOURCES;DEPS;LOCKS" ${ARGN})
  if(NOT ORV_WINDOWS)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(locks gui_display)
  if(ARG_STORES)
    list(APPEND locks suite_stores)
  endif()
  list(APPEND locks ${ARG_LOCKS})
  orv_test(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} platform_ui_testing
           RESOURCE_LOCK ${locks} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# A fuzz entry: `SOURCES` define LLVMFuzzerTestOneInput(data, size) over one
# parser of outside bytes and assert its contract with ORV_FUZZ_CHECK
# (platform/fuzz/FuzzCheck.h). `CORPUS` is a folder of small committed
# inputs, real ones and broken ones. Native builds only:
#  - the test FuzzSeeded.<name> (executable fuzz_<name>_seeded): every corpus
#    file, then RUNS (default 2000) inputs mutated from them by a fixed seed,
#    under the sanitizers; part of scripts/test;
#  - with Clang, fuzz_<name>: the libFuzzer program (not built by default;
#    scripts/fuzz <name> <seconds> builds and runs it).
function(orv_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS;RUNS" "SOURCES;DEPS" ${ARGN})
  if(ORV_WINDOWS)
    return()
  endif()
  if(NOT ARG_RUNS)
    set(ARG_RUNS 2000)
  endif()
  get_filename_component(corpus ${ARG_CORPUS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name}: no corpus folder ${corpus}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ORV_FUZZ_TARGETS ${name})
  set_property(GLOBAL PROPERTY ORV_FUZZ_CORPUS_${name} ${corpus})

  orv_test(fuzz_${name}_seeded PORTABLE
    SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/platform/fuzz/SeededRun.cpp
    DEPS ${ARG_DEPS} platform_fuzz
    TIMEOUT 120)
  target_compile_definitions(fuzz_${name}_seeded PRIVATE
    ORV_FUZZ_NAME=${name} ORV_FUZZ_CORPUS="${corpus}" ORV_FUZZ_RUNS=${ARG_RUNS})

  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(fuzz_${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_compile_options(fuzz_${name} PRIVATE ${ORV_WARNING_FLAGS} -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS} platform_fuzz)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz_bin)
  endif()
endfunction()

# Writes build-dir/fuzz-targets.txt: "<name> <corpus folder>" per line, for
# scripts/fuzz.
function(orv_write_fuzz_target_list)
  get_property(names GLOBAL PROPERTY ORV_FUZZ_TARGETS)
  set(text "")
  foreach(name IN LISTS names)
    get_property(corpus GLOBAL PROPERTY ORV_FUZZ_CORPUS_${name})
    string(APPEND text "${name} ${corpus}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${text}")
endfunction()

# Sets a property on every test discovered from the orv_test() target
# `name`, from a file CTest reads after the discovery's own. Called from the
# folder that declared the target.
function(orv_discovered_tests_property name property value)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_${property}.cmake)
  file(WRITE ${file}
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ${property} \"${value}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# Fails the build when a portable source includes a Windows header or one of
# our Windows-only layers.
function(orv_check_portable_sources)
  get_property(sources GLOBAL PROPERTY ORV_PORTABLE_SOURCES)
  if(NOT sources)
    return()
  endif()
  set(stamp ${CMAKE_BINARY_DIR}/portable-check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=${sources}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckPortable.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckPortable.cmake
    COMMENT "Checking that portable sources include no Windows header"
    VERBATIM)
  add_custom_target(portable_check ALL DEPENDS ${stamp})
endfunction()
