# The decoded trace of register commands.
zel_add_gtest(tracedecode_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tracedecode_test.cpp
  LIBS zel_tracedecode)
