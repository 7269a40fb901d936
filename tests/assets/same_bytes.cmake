# Runs the generator again into a scratch folder and compares every file with the build's data:
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DGENERATOR=.. -DDATA_DIR=.. -DRESOURCE_DIR=.. -DEMBEDDED_SOURCE=.. -DHELP_DIR=.. -DSCRATCH=.. -P this file.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
  COMMAND ${GENERATOR} ${SCRATCH}/data ${SCRATCH}/resources ${SCRATCH}/embedded_files.cpp ${HELP_DIR}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()

# Each file `what`/NAME of the fresh run, NAME in the list `names`, against the same
# name in the build's folder.
function(compare_run what names build_folder)
  foreach(name IN LISTS names)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${what}/${name} ${build_folder}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${what}/${name} differs from one run to the next")
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE fresh RELATIVE ${SCRATCH}/data ${SCRATCH}/data/*)
list(LENGTH fresh count)
if(count LESS 50)
  message(FATAL_ERROR "the generator wrote only ${count} data files")
endif()
compare_run(data "${fresh}" ${DATA_DIR})
file(GLOB_RECURSE fresh RELATIVE ${SCRATCH}/resources ${SCRATCH}/resources/*)
compare_run(resources "${fresh}" ${RESOURCE_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/embedded_files.cpp ${EMBEDDED_SOURCE}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the embedded source differs from one run to the next")
endif()
file(REMOVE_RECURSE ${SCRATCH})
