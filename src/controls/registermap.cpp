/*
 * Checks value codes against the form an address takes. Also supplies the helpers the builders
 * share: concatenation, two-digit numbers, refusal with a warning, and turning prefixes plus one
 * code into class-A1 commands in prefix order.
 */
#include "controls/registermap_p.h"

#include <QLoggingCategory>

namespace zel {

namespace {

Q_LOGGING_CATEGORY(lcRegmap, "zel.regmap")

bool IsByte(QStringView text, int highest)
{
    // Example: "7F" passes for Byte, "80" passes only for the low-pass form, and "7f" never
    // passes.
    if (text.size() != 2)
        return false;
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    // toInt accepts lower case and a sign; the device wants upper-case digits only.
    for (QChar c : text) {
        if (!(c.isDigit() || (c >= u'A' && c <= u'F')))
            return false;
    }
    return ok && value >= 0 && value <= highest;
}

} // namespace

bool IsValidCode(QStringView code, ValueForm form)
{
    switch (form) {
    case ValueForm::Byte:
        return IsByte(code, 0x7F);
    case ValueForm::ByteOrLpfOff:
        return IsByte(code, 0x80);
    case ValueForm::TwoPartOrEchoLpfOff:
        // The echo OFF code is checked first; any other code falls through to the TwoPart test.
        if (code == u"80F080")
            return true;
        [[fallthrough]];
    case ValueForm::TwoPart:
        // Example: "40F07F" passes; the middle pair must be exactly "F0".
        return code.size() == 6 && IsByte(code.mid(0, 2), 0x7F) && code.mid(2, 2) == u"F0"
            && IsByte(code.mid(4, 2), 0x7F);
    }
    return false;
}

namespace regmap {

QString Cat(std::initializer_list<QStringView> parts)
{
    QString text;
    for (QStringView part : parts)
        text += part;
    return text;
}

QString TwoDigits(int number)
{
    // Decimal and zero-padded: 3 gives "03".
    return QString::asprintf("%02d", number);
}

CommandList Refuse(const char *builder, const QString &why)
{
    qCWarning(lcRegmap, "%s: %s; nothing sent", builder, qUtf8Printable(why));
    // An empty list is the builders' signal of refusal.
    return {};
}

TCOMMAND_MSG ParamCommand(const QString &text)
{
    return TCOMMAND_MSG {QString(kClassParam), text, 0};
}

CommandList ParamCommands(const QList<QString> &prefixes, QStringView code)
{
    CommandList list;
    list.reserve(prefixes.size());
    for (const QString &prefix : prefixes)
        list.append(ParamCommand(Cat({prefix, code})));
    return list;
}

CommandList ParamCommands(std::initializer_list<QString> prefixes, QStringView code)
{
    return ParamCommands(QList<QString>(prefixes), code);
}

} // namespace regmap
} // namespace zel
