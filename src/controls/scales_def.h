#pragma once

// Internal to the scale tables: the helpers the scale definitions share and
// one definition function per scale. Callers use scales.h.

#include "controls/scale.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace zel::scaledef {

using Texts = std::vector<QString>;

// Literal texts, unchanged. The texts refer to the literals' static storage
// instead of copying them, which keeps building every scale cheap.
Texts Strings(std::initializer_list<const char16_t *> items);
// Right-aligns every text with leading blanks to the widest one.
Texts Right_Aligned(Texts texts);
// hex(first + i) for i = 0 .. rows-1, two upper-case digits.
Texts Hex_Rows(int rows, int first);
QString Hex2(int value);

Scale Vol();
Scale Key();
Scale Fbc();
Scale Ratio();
Scale Phase();
Scale FilterType();
Scale RevType();
Scale Band();
Scale GeqFreq();
Scale CompGain();
Scale PeqQ();

Scale Thr();
Scale EqGain();
Scale Attack();
Scale Gate();
Scale RevDelay();
Scale RevTime();
Scale Release();
Scale InGain();
Scale OutFilter();
Scale EchoLpf();
Scale OutDelay();

Scale Pct();
Scale PctRev();
Scale EchoDelay();
Scale TapTime();
Scale FxHpf();
Scale EchoTone();
Scale RevTone();
Scale Hpf();
Scale Lpf();
Scale CenterLpf();
Scale PeqFreq();

// Columns another scale is built from.
Texts TapTime_Texts();
std::vector<float> Lpf_Hz();

} // namespace zel::scaledef
