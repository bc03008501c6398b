# Signed copies of test programs, for the tests of signature checks
# (Windows builds only). The keys and certificates are made once per build
# tree by cmake/test-signing.sh and stay there.
#   orv_sign_for_tests(<executable target>)
# After each link, beside the program: <name>-signed.exe (signer "Orvana
# Test Publisher", under the tests' root), <name>-other-publisher.exe
# (signer "Orvana Other Publisher", same root), <name>-untrusted-root.exe
# (signer "Orvana Test Publisher", a self-made certificate) and the root's
# certificate "orvana-test-root.cer", which a test trusts while it runs
# (platform/win/tests/TestSigningRoot.h).

set(ORV_TEST_SIGNING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test-signing.sh)
set(ORV_TEST_SIGNING_DIR ${CMAKE_BINARY_DIR}/test-signing)

function(orv_sign_for_tests target)
  if(NOT ORV_WINDOWS)
    return()
  endif()
  find_program(ORV_OSSLSIGNCODE osslsigncode)
  find_program(ORV_OPENSSL openssl)
  if(NOT ORV_OSSLSIGNCODE OR NOT ORV_OPENSSL)
    message(FATAL_ERROR "The signature tests need osslsigncode and openssl (scripts/setup installs them)")
  endif()
  if(NOT TARGET orv_test_signing_material)
    add_custom_command(
      OUTPUT ${ORV_TEST_SIGNING_DIR}/root.cer
      COMMAND ${ORV_TEST_SIGNING_SCRIPT} certificates ${ORV_TEST_SIGNING_DIR}
      DEPENDS ${ORV_TEST_SIGNING_SCRIPT}
      COMMENT "Making the tests' code-signing certificates"
      VERBATIM)
    add_custom_target(orv_test_signing_material DEPENDS ${ORV_TEST_SIGNING_DIR}/root.cer)
  endif()
  add_dependencies(${target} orv_test_signing_material)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${ORV_TEST_SIGNING_SCRIPT} sign ${ORV_TEST_SIGNING_DIR} $<TARGET_FILE:${target}>
    COMMENT "Signing copies of ${target} for the tests"
    VERBATIM)
endfunction()
