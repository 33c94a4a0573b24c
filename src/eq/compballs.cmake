# The compressor balls: threshold points and ratio heights on the curve.
add_library(zel_compballs STATIC compballs.cpp compballs.h)
target_link_libraries(zel_compballs PUBLIC zel_eqmath zel_scales)
