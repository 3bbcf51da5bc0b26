# The python3 that runs the tests' scripts and python3-dbusmock: the first on
# the path that imports dbusmock. apt installs it for the system's python3, and
# a python3 found earlier on the path (pyenv, a virtual environment) lacks it.
# Without dbusmock anywhere, any python3; the tests that need it skip then.
function(quorvane_imports_dbusmock result candidate)
  execute_process(COMMAND ${candidate} -c "import dbusmock"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

find_program(QUORVANE_PYTHON NAMES python3 VALIDATOR quorvane_imports_dbusmock
  DOC "python3 with python3-dbusmock, for the tests")
if(NOT QUORVANE_PYTHON)
  find_program(QUORVANE_ANY_PYTHON NAMES python3 REQUIRED)
  set(QUORVANE_PYTHON ${QUORVANE_ANY_PYTHON})
  message(STATUS "No python3 imports dbusmock: the tests that need it will skip")
endif()
