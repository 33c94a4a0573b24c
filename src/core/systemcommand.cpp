#include "core/systemcommand.h"

namespace zel::systemcommand {

namespace {
TCOMMAND_MSG Make(const QString &value)
{
    return TCOMMAND_MSG {QString(kClass), value, 0};
}
} // namespace

TCOMMAND_MSG UsbConnect()
{
    return Make(QStringLiteral("USB CON"));
}

TCOMMAND_MSG MicMode(bool all)
{
    return Make(all ? QStringLiteral("ALL") : QStringLiteral("EACH"));
}

TCOMMAND_MSG Password(const QString &newPassword)
{
    return Make(kPasswordPrefix + newPassword);
}

TCOMMAND_MSG Lock(const QString &word)
{
    return Make(QStringLiteral("SYSTEM LOCK ") + word);
}

TCOMMAND_MSG PowerSetup(const QString &choice)
{
    return Make(QStringLiteral("SYSTEM SETUP ") + choice.left(4));
}

TCOMMAND_MSG FactoryDefault()
{
    return Make(QStringLiteral("SYSTEM DEFAULT"));
}

TCOMMAND_MSG RemoteTable()
{
    return Make(QStringLiteral("SYSTEM REMOCON"));
}

bool Push(CommandQueue &queue, const TCOMMAND_MSG &command)
{
    return queue.Cmd_Push(command.sCmd, command.sVal, command.iVal);
}

} // namespace zel::systemcommand
