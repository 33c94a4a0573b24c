zel_add_gtest(eqtables_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/eqtables_test.cpp
  LIBS zel_eqtables)
