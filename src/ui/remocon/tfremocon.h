#pragma once

// The remote-control setup window: reads the device's table of 59 key
// codes, lets the user edit each as two hexadecimal digits, checks and
// writes it back, or asks the device for its default table.

#include "presets/remotetable.h"
#include "ui/dialogs/zeldialog.h"

#include <QTimer>

#include <array>
#include <functional>

class QLineEdit;

namespace zel {

class ActionKeys;
class CommandQueue;
class DialogKey;
class LinkState;

class TFremocon : public ZelDialog
{
    Q_OBJECT
public:
    using MessageFn = std::function<bool(const QString &, const QString &, int, int, int)>;

    TFremocon(CommandQueue &queue, LinkState &link, MessageFn message, QWidget *parent);

    // Fills the fields from a key-table reply; any other text is left for a
    // later reply.
    void Sts_Value_Process(const QString &sVal);
    // Checks every field and, when all pass, queues the table and closes.
    void BT_SAVEClick();
    void BT_RESETClick();
    void Send_Save();

    // P_aBTN in table order.
    std::array<QLineEdit *, kRemoteFieldCount> fields {};
    DialogKey *saveKey = nullptr;
    DialogKey *resetKey = nullptr;
    DialogKey *closeKey = nullptr;
    QTimer TM_STR;

    static constexpr int kResetWaitMs = 777;

    bool IsMarked(int field) const;
    // The window's keys (the action table's remote setup rows).
    ActionKeys &Keys() { return *m_keys; }

protected:
    void FirstShow() override;
    void OnEscape() override { } // Escape is not a way out of this window
    void OnEditKey(QLineEdit *, EditKey) override { } // the window's keys take them

private:
    void TM_STRTimer();
    void Mark(int field, bool error);
    RemoteCodes Texts() const;

    CommandQueue &m_queue;
    LinkState &m_link;
    MessageFn m_message;
    ActionKeys *m_keys = nullptr;
};

} // namespace zel
