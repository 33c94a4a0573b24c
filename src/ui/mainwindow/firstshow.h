#pragma once

// What the window shows when it is first shown: the side panels in place,
// every knob, fader and curve at the store's start values, the microphone
// page and its dynamics panel in front; and the panels the first screen
// covers at the store's values once they are built after it.

namespace zel {

class TFmain;

class FirstShow
{
public:
    explicit FirstShow(TFmain &window)
        : m_w(window)
    { }

    void ShowStartState();
    void ShowCoveredStart();

private:
    TFmain &m_w;
};

} // namespace zel
