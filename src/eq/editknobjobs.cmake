# The jobs of the EQ and output edit panels' knobs for the knob desk.
add_library(zel_editknobjobs STATIC editknobjobs.cpp editknobjobs.h)
target_link_libraries(zel_editknobjobs PUBLIC zel_controljobs zel_eqedit zel_eqtables)
