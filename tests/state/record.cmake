zel_add_gtest(record_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dsp3716_test.cpp
  LIBS zel_record)
