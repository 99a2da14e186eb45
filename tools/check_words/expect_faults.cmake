# Runs the checker on the broken lists of CASE/words with the rules of CASE/rules and compares what
# it prints with CASE/expected.txt. Usage: cmake -DCHECKER=... -DCASE=... -P expect_faults.cmake
execute_process(COMMAND ${CHECKER} words rules WORKING_DIRECTORY ${CASE}
                RESULT_VARIABLE status OUTPUT_VARIABLE printed)
file(READ ${CASE}/expected.txt expected)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the checker exited with ${status} on broken lists, wants 1")
endif()
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "the checker printed:\n${printed}\nwants:\n${expected}")
endif()
