# petrun as a page: petrun.js and petrun.wasm with the Assets packed beside them in petrun.data;
# app/web/index.html is the page (emscripten's own page writer is not used).
set_target_properties(petrun PROPERTIES SUFFIX ".js")
file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(petrun PRIVATE
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  # SDL's WebAudio backend resumes the audio context on the first tap with these (read from a
  # file: the makefile's escaping of "$" does not survive CMake's link script).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency"
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SHELL: keeps each option with its value (CMake folds repeated options together).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Assets@/Assets"
  "SHELL:--exclude-file *.md"
  # The interface font, where the desktop finds it among the system fonts.
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set_property(TARGET petrun APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/index.html)
add_custom_command(TARGET petrun POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/index.html $<TARGET_FILE_DIR:petrun>/index.html)
