# Typed controls over the image button: each stands for one parameter and
# draws itself from the store's value.
add_library(zel_uicontrols STATIC
  controls/knobcontrol.cpp controls/knobcontrol.h
  controls/fadercontrol.cpp controls/fadercontrol.h
  controls/curvegraph.cpp controls/curvegraph.h
)
target_link_libraries(zel_uicontrols PUBLIC zel_skin zel_knobmath zel_store Qt6::Widgets)
