# Makes the distribution archive: installs each component of the build into a staging folder and packs
# the files with gcab, member names relative to the install prefix.
# cmake -DBUILD_DIR=... -DSTAGE=... -DOUTPUT=... -DCOMPONENTS="programs;help;kit;samples;docs" -P MakeCabinet.cmake
file(REMOVE_RECURSE ${STAGE})
foreach(component IN LISTS COMPONENTS)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --component ${component}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE members RELATIVE ${STAGE} ${STAGE}/*)
list(SORT members)
file(REMOVE ${OUTPUT})
execute_process(COMMAND gcab -c ${OUTPUT} ${members} WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${STAGE})
