# cmake -DSQLITE3=<sqlite3> -DSCHEMA=<schema.sql> -DOUTPUT=<file> -P MakeTemplate.cmake
# Runs the schema into a new database file and moves it into place only
# when every statement succeeded.
set(scratch "${OUTPUT}.part")
file(REMOVE "${scratch}")
execute_process(
  COMMAND "${SQLITE3}" -bail "${scratch}"
  INPUT_FILE "${SCHEMA}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors)
  file(REMOVE "${scratch}")
  message(FATAL_ERROR "making the template database failed: ${errors}")
endif()
execute_process(
  COMMAND "${SQLITE3}" "${scratch}" "PRAGMA integrity_check;"
  OUTPUT_VARIABLE check
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT check STREQUAL "ok")
  file(REMOVE "${scratch}")
  message(FATAL_ERROR "the template database is not sound: ${check}")
endif()
file(RENAME "${scratch}" "${OUTPUT}")
