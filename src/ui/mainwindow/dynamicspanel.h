#pragma once

// A dynamics section: the microphone or music compressor panel (PN_MIC_NOS,
// PN_MSC_NOS) or the output limiter (on PN_ETC_OUT): its horizontal faders
// with captions and value labels, and the compressor curve with its
// threshold and ratio balls. The faders and the balls both show the stored
// rows and follow the store, so dragging one moves the other.

#include "sections/faderjobs.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>

#include <array>

class QLabel;
class QWidget;

namespace zel {

class CurveGraph;
class FaderControl;
class FaderDesk;
class LinkClock;
class TFimage_form;
class TMultiImageButton;
struct ParameterStore;

class DynamicsPanel : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Mic, Music, Out };

    DynamicsPanel(Kind kind, QWidget *panel, ParameterStore &store, LinkClock &clock, FaderDesk &faders,
                  const TFimage_form &pictures, QObject *parent = nullptr);
    ~DynamicsPanel() override;

    // MIC_Compressor_Display / MSC_Compressor_Display (and the limiter part
    // of the output display): balls, curve, faders and labels from the
    // store for the selected microphone, music or the selected output.
    void Compressor_Display();
    // Neither ball shows the selected look.
    void UnselectBalls();

    CurveGraph *Graph() const { return m_graph; }
    TMultiImageButton *ThresholdBall() const { return m_balls[0]; }
    TMultiImageButton *RatioBall() const { return m_balls[1]; }

private:
    FaderId ThresholdFader() const;
    FaderId RatioFader() const;
    void SelectBall(TMultiImageButton *ball);
    void PlaceBalls(QPoint threshold, int ratioTop);
    // The balls and the curve from the store, when they moved.
    void DrawBalls();
    // The ball a press on `pressed` takes hold of.
    TMultiImageButton *BallNearest(TMultiImageButton *pressed, QPoint inPanel) const;
    // Positions in the panel's coordinates.
    void BallPress(TMultiImageButton *ball, Qt::MouseButton button, QPoint inPanel);
    void BallMove(TMultiImageButton *ball, QPoint inPanel);
    void Led(const QString &line1, const QString &line2);

    Kind m_kind;
    QWidget *m_panel;
    ParameterStore &m_store;
    LinkClock &m_clock;
    FaderDesk &m_faders;
    CurveGraph *m_graph = nullptr;
    std::array<TMultiImageButton *, 2> m_balls {};
    TMultiImageButton *m_held = nullptr; // the ball being dragged
    QPixmap m_ballNormal;
    QPixmap m_ballSelected;
    bool m_shown = false; // the balls and the curve have been drawn once
    int m_observer = 0;
};

// The effect mix faders of the EFFECT page (BT_EFT_FAD_ETR, BT_EFT_FAD_RAT)
// with their labels.
void PlaceEffectMixFaders(QWidget *page, FaderDesk &faders, const TFimage_form &pictures);

} // namespace zel
