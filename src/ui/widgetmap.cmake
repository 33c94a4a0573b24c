# The map of visible controls for scripted checks (ZEL100_WIDGET_MAP).
add_library(zel_widgetmap STATIC widgetmap.cpp widgetmap.h)
target_include_directories(zel_widgetmap PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_widgetmap PUBLIC Qt6::Widgets)
