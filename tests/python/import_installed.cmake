# Installs the build into a fresh prefix and imports the module from there alone.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PREFIX}/${MODULE_DIR}
                        ${PYTHON} -c "import mivo, os; assert mivo.__file__.startswith(os.environ['PYTHONPATH']), mivo.__file__"
                COMMAND_ERROR_IS_FATAL ANY)
