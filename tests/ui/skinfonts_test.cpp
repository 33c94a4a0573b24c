#include "controls/scales.h"
#include "ui/fontwarmup.h"
#include "ui/skinfonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using zel::SkinFonts;

namespace {

// Whether one of the pinned families of the face draws the character, with
// no help from whatever other fonts the machine has.
bool Renders(const QString &face, char32_t ch)
{
    for (const QString &family : SkinFonts::Families(face)) {
        QFont f(family);
        f.setStyleStrategy(QFont::NoFontMerging);
        if (QFontMetrics(f).inFontUcs4(ch))
            return true;
    }
    return false;
}

QString AsciiPrintable()
{
    QString s;
    for (char c = 0x20; c < 0x7f; ++c)
        s += QLatin1Char(c);
    return s;
}

} // namespace

TEST(SkinFonts, PinnedFamiliesAreInstalled)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : SkinFonts::PinnedFamilies()) {
        EXPECT_TRUE(installed.contains(family)) << family.toStdString();
        QFont f(family);
        EXPECT_EQ(QFontInfo(f).family(), family);
    }
}

// Each test runs in a process of its own: here the worker and the window
// thread race for the first use of the font database.
TEST(FontDatabaseWarmUp, TextMeasuredWhileTheWorkerFillsTheDatabaseFindsThePinnedFaces)
{
    const QFont key = SkinFonts::Font(QStringLiteral("Tahoma"), 9, true);
    QString familyDuring;
    int widthDuring = 0;
    {
        const zel::FontDatabaseWarmUp warmUp;
        familyDuring = QFontInfo(key).family();
        widthDuring = QFontMetrics(key).horizontalAdvance(QStringLiteral("UPGRADE"));
    }
    EXPECT_EQ(familyDuring, SkinFonts::Families(QStringLiteral("Tahoma")).first());
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : SkinFonts::PinnedFamilies())
        EXPECT_TRUE(installed.contains(family)) << family.toStdString();
    // A font made afresh after the worker has ended measures the same.
    const QFont again = SkinFonts::Font(QStringLiteral("Tahoma"), 9, true);
    EXPECT_EQ(QFontMetrics(again).horizontalAdvance(QStringLiteral("UPGRADE")), widthDuring);
}

TEST(SkinFonts, SkinFacesMapToPinnedFamiliesNotToTheSystemsChoice)
{
    for (const QString &face : {QStringLiteral("Tahoma"), QStringLiteral("굴림체")}) {
        const QFont f = SkinFonts::Font(face, 9);
        EXPECT_EQ(QFontInfo(f).family(), SkinFonts::Families(face).first()) << face.toStdString();
        EXPECT_EQ(f.pixelSize(), 12);
    }
    EXPECT_EQ(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 43, true).pixelSize(), 43);
    EXPECT_TRUE(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 43, true).bold());
}

TEST(SkinFonts, EveryCharacterOfTheTextsRenders)
{
    // Captions and LED texts: ASCII, the key signs, the step arrows, and
    // the Korean face name the log window shows.
    const struct
    {
        QString face;
        QString text;
    } texts[] = {
        {QStringLiteral("Tahoma"), AsciiPrintable()},
        {QStringLiteral("Tahoma"), QStringLiteral("♭♮＃#△▽·")},
        {QStringLiteral("굴림체"), AsciiPrintable()},
        {QStringLiteral("굴림체"), QStringLiteral("♭♮＃△▽굴림체")},
    };
    for (const auto &t : texts) {
        for (char32_t ch : t.text.toUcs4())
            EXPECT_TRUE(Renders(t.face, ch)) << t.face.toStdString() << " U+" << std::hex << uint32_t(ch);
    }
}

TEST(SkinFonts, EveryValueScaleTextRendersOnTheLedFace)
{
    // The LED lines and value labels show the scales' texts in "Tahoma".
    int checked = 0;
    for (const zel::Scale &scale : zel::All_Scales()) {
        for (const QString &text : scale.Txt_Column()) {
            for (char32_t ch : text.toUcs4()) {
                EXPECT_TRUE(Renders(QStringLiteral("Tahoma"), ch))
                    << scale.Txt_Name().toStdString() << " \"" << text.toStdString() << "\"";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
