#pragma once

// A setup sheet: the device's whole state as a record a person reads, made
// of sections (the inputs, the effects, the outputs, the front panel and
// system) that hold the named fields of the state image with their value
// texts, as `zel100-preset export` names them, and the curves of the
// channel. A comparison sheet holds a second state beside the first and
// marks what differs. Nothing here paints; the painter lays it out.

#include "report/sheetcurves.h"
#include "state/dsp3716.h"

#include <QString>

#include <optional>
#include <vector>

namespace zel {

struct SheetField
{
    QString name; // the field's name in the preset export
    QString value; // its value text
    QString other; // compared: the second state's value text
    bool differs = false;
};

struct SheetGraph
{
    QString title;
    SheetGraphKind kind = SheetGraphKind::Eq;
    std::vector<int> rows; // one per graph column
    std::optional<std::vector<int>> otherRows; // compared, when they differ
};

struct SheetSection
{
    QString title;
    std::vector<SheetGraph> graphs;
    std::vector<SheetField> fields;
    bool differs = false;
};

struct SheetHeader
{
    QString presetName;
    int presetNumber = 0; // 0: not one of the device's memories
    QString date;
    QString programVersion;
    QString deviceVersions; // ON-LINE only
    QString otherName; // the compared state, or empty
    // Values a report of the live device adds (volume limits); never the
    // password.
    std::vector<SheetField> deviceFields;
};

struct SetupSheet
{
    SheetHeader header;
    std::vector<SheetSection> sections;
    bool compared = false;
};

SetupSheet BuildSetupSheet(const stDSP3716 &image, const SheetHeader &header);
SetupSheet BuildCompareSheet(const stDSP3716 &image, const stDSP3716 &other, const SheetHeader &header);

// The section a field of the export belongs to (its index in the sheet).
int SheetSectionOf(const QString &fieldName);

} // namespace zel
