#pragma once

// The three stacked left pages PN_MIC (microphones and music), PN_EFT and
// PN_OUT, with the controls the window's logic drives, by typed pointer.

#include "ui/mainwindow/placedknob.h"

#include <array>

class QComboBox;
class QLabel;
class QWidget;

namespace zel {

class CurveGraph;
class TFimage_button;
class TFimage_form;
class TMultiImageButton;

class Pages
{
public:
    Pages(QWidget *client, const TFimage_form &form, const TFimage_button &knobs);

    // What the pages show at the first show: the echo types, the first
    // output and tap, GEQ; the tap pan and time knobs and the phase key
    // hidden until a tap or output needs them.
    void ShowStartLook();

    QWidget *mic = nullptr;
    QWidget *effect = nullptr;
    QWidget *out = nullptr;

    // PN_MIC
    CurveGraph *micGraph = nullptr; // IM_MIC_GRF, drawn by the EQ page
    TMultiImageButton *micPeq = nullptr;
    TMultiImageButton *micGeq = nullptr;
    TMultiImageButton *micBypass = nullptr;
    KnobControl *micInput = nullptr;
    QLabel *micInputLabel = nullptr;
    QLabel *peqCover = nullptr;

    // PN_EFT
    TMultiImageButton *echoKey = nullptr;
    TMultiImageButton *reverbKey = nullptr;
    std::array<TMultiImageButton *, 4> tapKeys {};
    KnobControl *effectLevel = nullptr;
    KnobControl *effectDelay = nullptr;
    KnobControl *effectFeedback = nullptr;
    KnobControl *effectHighDamp = nullptr;
    KnobControl *effectLowDamp = nullptr;
    KnobControl *effectPhase = nullptr;
    QLabel *effectDelayLabel = nullptr; // LB_EFT_02
    QLabel *effectFeedbackLabel = nullptr; // LB_EFT_03
    QLabel *effectLowDampLabel = nullptr; // LB_EFT_05
    KnobControl *tapTime = nullptr;
    KnobControl *tapPan = nullptr;
    QComboBox *echoTypes = nullptr;
    QComboBox *reverbTypes = nullptr;
    QLabel *echoCover = nullptr;

    // PN_OUT
    std::array<TMultiImageButton *, 5> outKeys {};
    KnobControl *outDelay = nullptr;
    QLabel *outDelayLabel = nullptr;
    KnobControl *outPhase = nullptr;
    QLabel *outPhaseLabel = nullptr;
    QLabel *outCover = nullptr;
    QLabel *outMode = nullptr;

    // The knobs with the fields they show, for the knob desk.
    QList<PlacedKnob> PlacedKnobs() const;
};

} // namespace zel
