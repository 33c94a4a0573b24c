#pragma once

// Helpers shared by the register map's builders; not for controls.

#include "controls/registermap.h"

#include <initializer_list>

namespace zel::regmap {

// Joins text pieces (addresses, selectors, codes) into one value text.
QString Cat(std::initializer_list<QStringView> parts);

// Two decimal digits for a running number (channel, band, tap below 10),
// which equals the hex byte.
QString TwoDigits(int number);

// Warns and gives the empty list a refused builder returns.
CommandList Refuse(const char *builder, const QString &why);

// One "A1" command per prefix, each followed by the same code.
CommandList ParamCommands(std::initializer_list<QString> prefixes, QStringView code);
CommandList ParamCommands(const QList<QString> &prefixes, QStringView code);

TCOMMAND_MSG ParamCommand(const QString &text);

} // namespace zel::regmap
