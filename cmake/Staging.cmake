# A staged install for the end-to-end tests of the Windows build: the test
# dorvel_stage_fixture (fixture "staged_install") runs scripts/stage into
# <build>/stage with the tests' Wine prefix, and the tests of a target given
# to orv_use_staged_install() run after it and find the folder at
# ORV_STAGED_INSTALL_DIR (a narrow string literal, the folder's Windows path
# on drive Z:, without a trailing backslash).
#
# The fixture also writes the suite's registry values, under the lock of the
# tests that clear them (suite_stores); a test that holds that lock starts
# from empty suite stores, so it writes the values it needs itself.
if(NOT ORV_WINDOWS OR ORV_ONLY_FOLDERS OR NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  function(orv_use_staged_install target)
  endfunction()
  return()
endif()

set(ORV_STAGED_INSTALL_DIR ${CMAKE_BINARY_DIR}/stage)
# Wine maps drive Z: to the root of the host's file system.
string(REPLACE "/" "\\\\" _orv_staged_windows_dir "Z:${ORV_STAGED_INSTALL_DIR}")
set(ORV_STAGED_INSTALL_WINDOWS_DIR ${_orv_staged_windows_dir} CACHE INTERNAL
    "Windows path of the staged install, escaped for a C string literal")

add_test(NAME dorvel_stage_fixture
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/stage --build ${CMAKE_BINARY_DIR}
          --to ${ORV_STAGED_INSTALL_DIR} --test-prefix --fresh)
set_tests_properties(dorvel_stage_fixture PROPERTIES
  FIXTURES_SETUP staged_install RESOURCE_LOCK suite_stores TIMEOUT 300)

# The stage script itself, on a build tree of stand-in programs.
add_test(NAME stage_script_tests
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/tests/stage_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(stage_script_tests PROPERTIES RESOURCE_LOCK suite_stores TIMEOUT 300)

# The tests of an orv_test() target start the programs of the staged install.
function(orv_use_staged_install target)
  target_compile_definitions(${target} PRIVATE
    ORV_STAGED_INSTALL_DIR="${ORV_STAGED_INSTALL_WINDOWS_DIR}")
  orv_discovered_tests_property(${target} FIXTURES_REQUIRED staged_install)
endfunction()
