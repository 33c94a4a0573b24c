zel_add_gtest(devsim_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/devicemodel_test.cpp
  LIBS zel_devsim)
