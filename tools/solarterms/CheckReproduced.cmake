# cmake -DGENERATE=<script> -DCOMMITTED=<folder> -DOUTPUT=<folder> -P CheckReproduced.cmake
# Runs the generator into OUTPUT and fails on any file that differs from the
# committed one.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATE} ${OUTPUT} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed (${result})")
endif()
foreach(name solar_terms.txt new_moons.txt LunarTables.h report.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED}/${name} ${OUTPUT}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs from what the generator writes now: run tools/solarterms/generate")
  endif()
endforeach()
message(STATUS "the committed tables are reproduced")
