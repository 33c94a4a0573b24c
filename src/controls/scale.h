#pragma once

// One value scale: a knob or fader position selects a row, and the row gives
// the text shown on the panel, the number used for drawing and the code sent
// to the device. The parameter store keeps the row; everything else is read
// from here.
//
// A scale has up to four columns, all indexed together from row 0:
//   Txt  - display text, right-aligned with leading blanks (`Vol_Txt`)
//   Num  - single-precision number for drawing or display (`Vol_dB`)
//   Val  - hex code sent to the device, "HH" or "MMF0LL" (`Vol_Val`)
//   Val2 - a second code column where the device takes two (`Key_OnOff`)
// Each present column carries its own name, as the register map and the
// state analysis call it.

#include <QString>

#include <vector>

namespace zel {

struct ScaleColumns
{
    QString name {}; // "Vol"
    // Column names, empty when the scale has no such column.
    QString txtName {};
    QString numName {};
    QString valName {};
    QString val2Name {};
    std::vector<QString> txt {};
    std::vector<float> num {};
    std::vector<QString> val {};
    std::vector<QString> val2 {};
    bool allows80 = false; // the code "80" (or its two-part form) is a valid row
};

class Scale
{
public:
    Scale() = default;
    explicit Scale(ScaleColumns columns);

    const QString &Name() const { return m_c.name; }
    int Rows() const { return m_rows; }
    int Last() const { return m_rows - 1; }
    bool Valid_Row(int row) const { return row >= 0 && row < m_rows; }

    bool Has_Txt() const { return !m_c.txtName.isEmpty(); }
    bool Has_Num() const { return !m_c.numName.isEmpty(); }
    bool Has_Val() const { return !m_c.valName.isEmpty(); }
    bool Has_Val2() const { return !m_c.val2Name.isEmpty(); }

    // Out-of-range rows give an empty text / 0, never undefined behaviour:
    // a row can come from a damaged state image.
    const QString &Txt(int row) const;
    float Num(int row) const;
    const QString &Val(int row) const;
    const QString &Val2(int row) const;

    const std::vector<QString> &Txt_Column() const { return m_c.txt; }
    const std::vector<float> &Num_Column() const { return m_c.num; }
    const std::vector<QString> &Val_Column() const { return m_c.val; }
    const std::vector<QString> &Val2_Column() const { return m_c.val2; }

    const QString &Txt_Name() const { return m_c.txtName; }
    const QString &Num_Name() const { return m_c.numName; }
    const QString &Val_Name() const { return m_c.valName; }
    const QString &Val2_Name() const { return m_c.val2Name; }
    bool Allows_80() const { return m_c.allows80; }

    // The first row whose code equals `code` (compared case-insensitively,
    // the device answers in upper case), or `defaultRow` when none does.
    int Row_Of_Val(const QString &code, int defaultRow) const;
    // The first row whose text equals `text` exactly, or `defaultRow`.
    int Row_Of_Txt(const QString &text, int defaultRow) const;

private:
    ScaleColumns m_c;
    int m_rows = 0;
};

// Whether `code` is a well-formed device code: "00".."7F", or the two-part
// form "MMF0LL" with both parts in "00".."7F"; "80" in either part only when
// `allow80`. Upper-case hex only, as sent.
bool Is_Valid_Code(const QString &code, bool allow80);

// Right-aligns `text` with leading blanks to `width` characters (longer
// texts are returned unchanged).
QString Pad_Left(const QString &text, int width);

} // namespace zel
