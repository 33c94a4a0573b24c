# The remote-control setup window.
add_library(zel_remocon STATIC
  remocon/tfremocon.cpp remocon/tfremocon.h
)
target_link_libraries(zel_remocon PUBLIC zel_presets zel_dialogs zel_link zel_actions Qt6::Widgets)
