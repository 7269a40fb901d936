# Draws a spectrogram of every sound of the data folder with sox: cmake -DDATA_DIR=.. -DREVIEW_DIR=.. -P this file.
# SPDX-License-Identifier: GPL-3.0-or-later
find_program(SOX sox REQUIRED)
file(MAKE_DIRECTORY ${REVIEW_DIR}/spectrograms)
file(GLOB sounds ${DATA_DIR}/audio/*.ogg)
foreach(sound IN LISTS sounds)
  get_filename_component(name ${sound} NAME_WE)
  execute_process(
    COMMAND ${SOX} ${sound} -n spectrogram -x 800 -y 257 -t ${name} -o ${REVIEW_DIR}/spectrograms/${name}.png
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "sox could not draw the spectrogram of ${sound}")
  endif()
endforeach()
