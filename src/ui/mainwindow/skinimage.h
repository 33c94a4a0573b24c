#pragma once

#include <QLabel>

#include <functional>
#include <optional>
#include <utility>

namespace zel {

// A picture of the skin on a label. Disabled, a label shows its picture in
// the style's greyed form, which the style computes afresh on every paint;
// the skin disables its panels around every device load, and greying the
// whole skin again on each repaint put a tenth of a second on that road.
// This label keeps the greyed form of each picture, shared by every label
// showing the same picture, and prepares it while the window is idle after
// the picture was first painted. A greyed form is kept while a shown label
// uses it: a covered page gives its greyed forms back, so visiting every
// page does not keep a second copy of the whole skin.
class SkinImage : public QLabel
{
    Q_OBJECT
public:
    explicit SkinImage(QWidget *parent = nullptr);
    ~SkinImage() override;

    // How many greyed forms are kept, for all labels together.
    static int KeptGreyForms();

    // The picture comes from source when the label is first shown: a label
    // on a panel that stays covered never has its picture drawn. The label
    // takes the picture's size at once.
    void SetPictureSource(QSize size, std::function<QPixmap()> source);
    bool PicturePending() const { return bool(m_source); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap DisabledPicture() const;
    void PrepareDisabledPicture();
    void ReleaseGreyForm() const;

    qint64 m_prepared = 0; // the picture whose greyed form is prepared or queued
    // The greyed form this label holds a use of: its picture's key and the
    // background it was greyed against.
    mutable std::optional<std::pair<qint64, QRgb>> m_greyHeld;
    std::function<QPixmap()> m_source;
};

} // namespace zel
