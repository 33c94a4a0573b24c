zel_add_gtest(registermap_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registermap_test.cpp ${CMAKE_CURRENT_LIST_DIR}/commandsender_test.cpp
  LIBS zel_regmap zel_link_testdoubles)

zel_add_gtest(registermap_rows_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registermap_rows_test.cpp
  LIBS zel_regmap_rows)
