#pragma once

#include <QLabel>

#include <functional>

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

    // The picture comes from source when the label is first shown: a label
    // on a panel that stays covered never has its picture drawn. The label
    // takes the picture's size at once.
    void SetPictureSource(QSize size, std::function<QPixmap()> source);
    bool PicturePending() const { return bool(m_source); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap DisabledPicture() const;
    void PrepareDisabledPicture();

    qint64 m_prepared = 0; // the picture whose greyed form is prepared or queued
    std::function<QPixmap()> m_source;
};

} // namespace zel
