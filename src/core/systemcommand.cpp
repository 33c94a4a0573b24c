/*
 * Builds every "F1" system command as a TCOMMAND_MSG from class kClass, the command text and an
 * integer value of zero, and queues one through CommandQueue::Cmd_Push. The builders only join
 * fixed words with their arguments and check none of them, so callers pass the two-digit preset
 * numbers, names and digits already shaped.
 */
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

TCOMMAND_MSG Mute(QLatin1StringView channel, bool on)
{
    return Make(QStringLiteral("MUTE ") + channel + (on ? QStringLiteral(" ON") : QStringLiteral(" OFF")));
}

TCOMMAND_MSG MusicSource(bool bgm)
{
    return Make(bgm ? QStringLiteral("BGM") : QStringLiteral("AUX"));
}

TCOMMAND_MSG Password(const QString &newPassword)
{
    // No length or digit check happens here; the text starts with kPasswordPrefix whatever the
    // caller passes.
    return Make(kPasswordPrefix + newPassword);
}

TCOMMAND_MSG Lock(const QString &word)
{
    return Make(QStringLiteral("SYSTEM LOCK ") + word);
}

TCOMMAND_MSG PowerSetup(const QString &choice)
{
    // Only four characters are sent: "INITIAL" goes out as "INIT", and "LAST" is unchanged.
    return Make(QStringLiteral("SYSTEM SETUP ") + choice.left(4));
}

TCOMMAND_MSG FactoryDefault()
{
    return Make(QStringLiteral("SYSTEM DEFAULT"));
}

TCOMMAND_MSG PresetLoad(const QString &nn)
{
    return Make(QStringLiteral("PRESET ") + nn);
}

TCOMMAND_MSG PresetSave(const QString &nn, const QString &name)
{
    return Make(QStringLiteral("PRESET SAV ") + nn + u' ' + name);
}

TCOMMAND_MSG PresetRename(const QString &nn, const QString &name)
{
    return Make(QStringLiteral("PRESET REN ") + nn + u' ' + name);
}

TCOMMAND_MSG PresetDelete(const QString &nn)
{
    return Make(QStringLiteral("PRESET DEL ") + nn);
}

TCOMMAND_MSG RemoteSave(const QString &wireForm)
{
    // The table text follows the fixed words after one space, as given.
    return Make(kRemoteTable + u' ' + wireForm);
}

TCOMMAND_MSG RemoteReset()
{
    return Make(kRemoteTable + QStringLiteral(" RESET"));
}

bool Push(CommandQueue &queue, const TCOMMAND_MSG &command)
{
    // Passes the three fields straight through; the result is Cmd_Push's own.
    return queue.Cmd_Push(command.sCmd, command.sVal, command.iVal);
}

} // namespace zel::systemcommand
