#pragma once

// The two keys that act on the device link itself: ON-LINE (connect or
// disconnect, asking first about a preset file open without the device)
// and UPGRADE (the firmware and updater entry).

#include <QObject>
#include <QString>

class QWidget;

namespace zel {

class DialogService;
class DocumentController;
class LinkSession;
class PressTracker;
class TFimage_form;
class TMultiImageButton;
class UsbTransport;
struct ParameterStore;

class LinkKeys : public QObject
{
public:
    struct Parts
    {
        QWidget *window; // the main window: the upgrade dialogs centre over it
        ParameterStore &store;
        LinkSession &session;
        UsbTransport &usb;
        DialogService &dialogs;
        DocumentController &document;
        const TFimage_form &pictures;
        PressTracker &presses; // where the last press was (the click test)
        QString sPath; // the program folder, with its trailing separator
    };

    LinkKeys(Parts parts, TMultiImageButton *power, TMultiImageButton *upgrade);

    void IM_UNT_PWRClick(TMultiImageButton *sender);
    void BT_UPGRADEClick(TMultiImageButton *sender);

private:
    bool ClickAccepted(TMultiImageButton *key) const;

    Parts m_parts;
    bool m_powerBusy = false; // the ON-LINE key's handler is running
};

} // namespace zel
