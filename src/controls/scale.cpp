/*
 * Holds a value scale as parallel columns (text, number, primary code, secondary code) indexed by
 * row, with its row count fixed at construction. Accessors are bounds-checked and return empty
 * text or 0 for a row outside the scale. Reverse lookups map a code or text back to its row, and
 * free helpers check device code texts and pad display text.
 */
#include "controls/scale.h"

#include <utility>

namespace zel {

namespace {

// A function-local static, so the reference handed back for an out-of-range row outlives the call.
const QString &EmptyText()
{
    static const QString empty;
    return empty;
}

template<typename T>
const T *At(const std::vector<T> &column, int row)
{
    // Negative rows are rejected before the cast, so they cannot wrap into a huge index.
    if (row < 0 || static_cast<size_t>(row) >= column.size())
        return nullptr;
    return &column[static_cast<size_t>(row)];
}

// One byte of a code: "00".."7F", or "80" when allowed. Upper case only.
bool ValidByte(QStringView two, bool allow80)
{
    if (two.size() != 2)
        return false;
    for (QChar c : two) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool upper = c >= u'A' && c <= u'F';
        if (!digit && !upper)
            return false;
    }
    bool ok = false;
    // The loop above has already admitted only 0-9 and A-F, so lower-case hex is rejected even
    // though toInt would parse it. For example, "7F" passes, "80" passes only with allow80, and
    // "81" never.
    const int v = two.toInt(&ok, 16);
    return ok && (v <= 0x7F || (allow80 && v == 0x80));
}

} // namespace

Scale::Scale(ScaleColumns columns)
    : m_c(std::move(columns))
{
    // The row count is the first present column's length; a column of a
    // different length is a data fault the tests report, and the accessors
    // stay in bounds regardless.
    if (Has_Txt())
        m_rows = static_cast<int>(m_c.txt.size());
    else if (Has_Num())
        m_rows = static_cast<int>(m_c.num.size());
    else if (Has_Val())
        m_rows = static_cast<int>(m_c.val.size());
    else
        m_rows = static_cast<int>(m_c.val2.size());
}

const QString &Scale::Txt(int row) const
{
    const QString *p = At(m_c.txt, row);
    return p ? *p : EmptyText();
}

float Scale::Num(int row) const
{
    const float *p = At(m_c.num, row);
    return p ? *p : 0.0f;
}

const QString &Scale::Val(int row) const
{
    const QString *p = At(m_c.val, row);
    return p ? *p : EmptyText();
}

const QString &Scale::Val2(int row) const
{
    const QString *p = At(m_c.val2, row);
    return p ? *p : EmptyText();
}

// Case-insensitive, so "7f" finds the row holding "7F". The first matching row wins, and
// defaultRow comes back when none matches.
int Scale::Row_Of_Val(const QString &code, int defaultRow) const
{
    for (size_t i = 0; i < m_c.val.size(); ++i) {
        if (m_c.val[i].compare(code, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return defaultRow;
}

int Scale::Row_Of_Txt(const QString &text, int defaultRow) const
{
    for (size_t i = 0; i < m_c.txt.size(); ++i) {
        // Exact, case-sensitive comparison, unlike Row_Of_Val.
        if (m_c.txt[i] == text)
            return static_cast<int>(i);
    }
    return defaultRow;
}

// Accepts a single byte, or six characters of byte, literal "F0", byte. For example, "12F034"
// passes and "12F134" fails.
bool Is_Valid_Code(const QString &code, bool allow80)
{
    const QStringView v(code);
    if (v.size() == 2)
        return ValidByte(v, allow80);
    if (v.size() == 6)
        return ValidByte(v.mid(0, 2), allow80) && v.mid(2, 2) == u"F0" && ValidByte(v.mid(4, 2), allow80);
    return false;
}

QString Pad_Left(const QString &text, int width)
{
    // With truncate false, text longer than width comes back whole rather than cut.
    return text.rightJustified(width, u' ', false);
}

} // namespace zel
