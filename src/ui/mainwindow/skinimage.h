#pragma once

#include <QLabel>

namespace zel {

// A picture of the skin on a label. Disabled, a label shows its picture in
// the style's greyed form, which the style computes afresh on every paint;
// the skin disables its panels around every device load, and greying the
// whole skin again on each repaint put a tenth of a second on that road.
// This label keeps the greyed form of each picture, shared by every label
// showing the same picture, and prepares it while the window is idle after
// the picture was first painted.
class SkinImage : public QLabel
{
    Q_OBJECT
public:
    explicit SkinImage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap DisabledPicture() const;
    void PrepareDisabledPicture();

    qint64 m_prepared = 0; // the picture whose greyed form is prepared or queued
};

} // namespace zel
