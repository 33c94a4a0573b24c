#pragma once

// The commands of zel100-preset, each returning the program's exit status.

#include "state/dsp3716.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace zel::tool {

inline constexpr int kDifferent = 1;
inline constexpr int kError = 2;

void Print(FILE *to, const QString &text);
// Prints "zel100-preset: " + text to standard error; returns kError.
int Fail(const QString &text);

// The state image of a .zpr or .json file; the error names the file.
bool ReadImage(const QString &fileName, stDSP3716 *image, QString *error);

int Export(const QStringList &args);
int Import(const QStringList &args);
int Diff(const QStringList &args);
// compareWith empty: a sheet of one preset.
int Report(const QString &fileName, const QString &compareWith, const QString &outName);

} // namespace zel::tool
