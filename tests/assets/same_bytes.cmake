# Runs the generator again into a scratch folder and compares every file with the build's data:
# cmake -DGENERATOR=.. -DDATA_DIR=.. -DRESOURCE_DIR=.. -DHELP_DIR=.. -DSCRATCH=.. -P this file.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
  COMMAND ${GENERATOR} ${SCRATCH}/data ${SCRATCH}/resources ${SCRATCH}/embedded_files.cpp ${HELP_DIR}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()
file(GLOB_RECURSE fresh RELATIVE ${SCRATCH}/data ${SCRATCH}/data/*)
list(LENGTH fresh count)
if(count LESS 50)
  message(FATAL_ERROR "the generator wrote only ${count} data files")
endif()
foreach(name IN LISTS fresh)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/data/${name} ${DATA_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "data/${name} differs from one run to the next")
  endif()
endforeach()
file(GLOB fresh RELATIVE ${SCRATCH}/resources ${SCRATCH}/resources/*)
foreach(name IN LISTS fresh)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/resources/${name} ${RESOURCE_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "resources/${name} differs from one run to the next")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
