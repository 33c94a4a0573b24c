zel_add_gtest(switches_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/effectsection_test.cpp
  LIBS zel_switches)
