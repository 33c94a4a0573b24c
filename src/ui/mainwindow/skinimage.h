#pragma once

#include <QLabel>

#include <optional>
#include <utility>

namespace zel {

class PictureStore;

// A picture of the skin on a label. Disabled, a label shows its picture in
// the style's greyed form, which the style computes afresh on every paint;
// the skin disables its panels around every device load, and greying the
// whole skin again on each repaint put a tenth of a second on that road.
// This label keeps the greyed form of each picture, shared by every label
// showing the same picture, and prepares it while the window is idle after
// the picture was first painted. A greyed form is kept while a shown label
// uses it: a covered page gives its greyed forms back, so visiting every
// page does not keep a second copy of the whole skin.
//
// A picture from a store with a cache goes further: its greyed form is
// made once and kept in the cache, read back while the label is disabled
// and let go once it is enabled again; and a covered label lets go of the
// picture itself, read back when it is shown again. Memory then holds what
// the screen shows, not every page ever visited.
class SkinImage : public QLabel
{
    Q_OBJECT
public:
    explicit SkinImage(QWidget *parent = nullptr);
    ~SkinImage() override;

    // How many greyed forms are kept, for all labels together.
    static int KeptGreyForms();

    // The named picture of the store, asked for when the label is shown: a
    // label on a panel that stays covered never has its picture drawn. The
    // label takes the picture's size at once. The store outlives the label.
    void SetPicture(const PictureStore &store, const QString &name);
    bool PicturePending() const { return m_pending; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the greyed form is greyed against.
    QRgb GreyBackground() const;
    // The style's greying of a picture.
    QPixmap Greyed(const QPixmap &picture) const;
    // The greyed form of the shown picture, from the cache when it keeps it.
    QPixmap GreyForm() const;
    QPixmap DisabledPicture() const;
    void PrepareDisabledPicture();
    void ReleaseGreyForm() const;
    void ReleaseCoveredPicture();
    // Showing its store's picture, which the store's cache keeps.
    bool ShowsKeptPicture() const;

    qint64 m_prepared = 0; // the picture whose greyed form is prepared or queued
    // The greyed form this label holds a use of: its picture's key and the
    // background it was greyed against.
    mutable std::optional<std::pair<qint64, QRgb>> m_greyHeld;
    const PictureStore *m_store = nullptr;
    QString m_name;
    qint64 m_storeKey = 0; // the store's picture this label was given
    bool m_pending = false;
};

} // namespace zel
