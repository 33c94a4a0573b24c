# The state analysis and preset files on the PC.
add_library(zel_analysis_testsupport STATIC
  ${CMAKE_CURRENT_LIST_DIR}/analysis_support.cpp ${CMAKE_CURRENT_LIST_DIR}/analysis_support.h)
target_link_libraries(zel_analysis_testsupport PUBLIC zel_presetfile)
target_include_directories(zel_analysis_testsupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zel_add_gtest(analysis_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysis_test.cpp ${CMAKE_CURRENT_LIST_DIR}/presetfile_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/presetdocument_test.cpp
  LIBS zel_analysis_testsupport zel_presetdocument)

# Round trips with the device simulator, through the port thread and the
# driver library.
zel_add_gtest(analysis_sim_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysis_sim_test.cpp
  LIBS zel_analysis_testsupport zel_link zel_link_testdoubles zel_devsim zel_simdevice
  QT_APP
  TIMEOUT 180)
