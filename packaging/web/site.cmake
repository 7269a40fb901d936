# Assembles the browser build's site: the one folder a static host serves (the page, the program, its code and its data package gzipped, the service worker with its list of files, the manifest, the pictures, the help pages), and a zip of it.
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=DIR -DHOST_BUILD=DIR -DWORDS=FILE -DPAGE_WORDS=FILE -DSITE=DIR [-DZIP=FILE] -P site.cmake
#   PROGRAM: the folder with emcc's index.html, index.js, index.wasm and
#   the data package index.data(.js); HOST_BUILD: the build that drew the data; WORDS and
#   PAGE_WORDS: the catalogues' words for the page (words.js) and the page's own texts.
set(here ${CMAKE_CURRENT_LIST_DIR})
foreach(needed PROGRAM HOST_BUILD WORDS PAGE_WORDS SITE)
  if(NOT ${needed})
    message(FATAL_ERROR "site.cmake: ${needed} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(name index.html index.data.js)
  file(COPY_FILE ${PROGRAM}/${name} ${SITE}/${name})
endforeach()
# gzip -n leaves out the name and the time, so that the same bytes give the same file.
foreach(name index.js index.wasm index.data)
  execute_process(COMMAND gzip -9 -n -c ${PROGRAM}/${name} OUTPUT_FILE ${SITE}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(COPY ${HOST_BUILD}/data/help DESTINATION ${SITE})
file(GLOB web_pictures ${HOST_BUILD}/resources/web/*.png)
file(COPY ${HOST_BUILD}/resources/title.png ${HOST_BUILD}/resources/icon32.png ${web_pictures}
     ${WORDS} ${PAGE_WORDS} DESTINATION ${SITE})
# The page's scripts beside it; the worker has the messages' file written into it.
set(page_scripts
  site_messages.js
  page_language.js
  page_start.js
  page_downloads.js
  page_updates.js
)
foreach(name IN LISTS page_scripts)
  file(COPY_FILE ${here}/${name} ${SITE}/${name})
endforeach()
file(READ ${here}/site_messages.js KIPOLO_WEB_MESSAGES)
execute_process(COMMAND python3 ${here}/manifests.py ${here}/manifest.webmanifest ${WORDS} ${SITE} COMMAND_ERROR_IS_FATAL ANY)

# The service worker keeps exactly these files; the version is the sum of them all.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(listed "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} sum)
  list(APPEND listed "  \"${name}\": \"${sum}\"")
endforeach()
list(JOIN listed ",\n" listed)
set(KIPOLO_WEB_FILES "{\n${listed}\n}")
string(SHA256 version "${KIPOLO_WEB_FILES}")
string(SUBSTRING ${version} 0 16 KIPOLO_WEB_VERSION)
configure_file(${here}/sw.js.in ${SITE}/sw.js @ONLY)

if(ZIP)
  file(REMOVE ${ZIP})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=2000-01-01 -- ${files} sw.js
                  WORKING_DIRECTORY ${SITE} COMMAND_ERROR_IS_FATAL ANY)
endif()
