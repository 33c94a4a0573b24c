# Device presets, system settings and the remote-control key table: the
# decisions, without widgets.
add_library(zel_presets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/presetpanelview.cpp ${CMAKE_CURRENT_LIST_DIR}/presetpanelview.h
  ${CMAKE_CURRENT_LIST_DIR}/presetoperations.cpp ${CMAKE_CURRENT_LIST_DIR}/presetoperations.h
  ${CMAKE_CURRENT_LIST_DIR}/systemsettings.cpp ${CMAKE_CURRENT_LIST_DIR}/systemsettings.h
  ${CMAKE_CURRENT_LIST_DIR}/remotetable.cpp ${CMAKE_CURRENT_LIST_DIR}/remotetable.h
)
target_include_directories(zel_presets PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_presets PUBLIC zel_store zel_readback zel_link Qt6::Core)
