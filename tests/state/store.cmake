zel_add_gtest(store_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/store_test.cpp
  LIBS zel_store)
