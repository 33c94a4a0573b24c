# What the switching keys of the pages do (mutes, the music key, microphone
# selection and mode, bypass, compressor and limiter, music source) and the
# effect section's logic (types, tap store, effect filter faders), without a
# window.
add_library(zel_switches STATIC
  inputswitches.cpp inputswitches.h
  effectsection.cpp effectsection.h
)
target_link_libraries(zel_switches PUBLIC zel_eqtables zel_store zel_scales zel_core Qt6::Core)
