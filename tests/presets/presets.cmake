# The decisions of the MEMORY and SETTING panels and the remote key table,
# without a window.
zel_add_gtest(presets_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/presetpanelview_test.cpp ${CMAKE_CURRENT_LIST_DIR}/presetoperations_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/systemsettings_test.cpp ${CMAKE_CURRENT_LIST_DIR}/remotetable_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/queuedrain.h
  LIBS zel_presets zel_devsim)
