#pragma once

// The window's close question and, on yes, the way out: the device closed,
// the port thread stopped, the pictures still queued for the cache kept,
// and the process ended without destructors.

#include <functional>

namespace zel {

class DialogService;
class DocumentController;
class LinkSession;
class TFimage_button;
class TFimage_form;
class UsbTransport;

class CloseQuestion
{
public:
    struct Parts
    {
        DocumentController &document;
        DialogService &dialogs;
        UsbTransport &usb;
        LinkSession &session;
        TFimage_form &pictures;
        TFimage_button &knobPictures;
    };

    explicit CloseQuestion(Parts parts);

    // How the process ends (tests replace it).
    void SetEndProcess(std::function<void(int)> end) { m_endProcess = std::move(end); }
    // FormCloseQuery: asks, and ends the program on yes.
    void Ask();

private:
    Parts m_parts;
    std::function<void(int)> m_endProcess;
};

} // namespace zel
