// The short value scales, row by row.

#include "controls/scales_def.h"

namespace zel::scaledef {

// Every list of a scale is indexed by the same row: here 36 texts, 36 numbers and 36 value codes,
// with the row "-Inf" paired with -50.
Scale Vol()
{
    return Scale({.name = "Vol",
                  .txtName = "Vol_Txt",
                  .numName = "Vol_dB",
                  .valName = "Vol_Val",
                  .txt = Right_Aligned(Strings({
                      u"-Inf", u"-48", u"-34", u"-32", u"-31", u"-30", u"-29", u"-28", u"-27", u"-26", u"-25", u"-24",
                      u"-23", u"-22", u"-21", u"-20", u"-19", u"-18", u"-17", u"-16", u"-15", u"-14", u"-13", u"-12",
                      u"-11", u"-10", u"-9", u"-8", u"-7", u"-6", u"-5", u"-4", u"-3", u"-2", u"-1", u"0",
                  })),
                  .num = {
                      -50.0f, -48.0f, -34.0f, -32.0f, -31.0f, -30.0f, -29.0f, -28.0f, -27.0f, -26.0f, -25.0f, -24.0f,
                      -23.0f, -22.0f, -21.0f, -20.0f, -19.0f, -18.0f, -17.0f, -16.0f, -15.0f, -14.0f, -13.0f, -12.0f,
                      -11.0f, -10.0f, -9.0f, -8.0f, -7.0f, -6.0f, -5.0f, -4.0f, -3.0f, -2.0f, -1.0f, 0.0f,
                  },
                  .val = Strings({
                      u"00F000", u"04F000", u"08F000", u"0EF000", u"12F000", u"16F04C", u"18F000", u"19F030", u"1BF000", u"1CF034", u"1EF01A", u"20F000",
                      u"22F000", u"24F000", u"26F00D", u"28F01B", u"2BF000", u"2DF01A", u"30F000", u"33F000", u"36F000", u"39F000", u"3DF000", u"40F000",
                      u"44F000", u"48F000", u"4CF000", u"51F000", u"55F000", u"5AF000", u"60F000", u"65F000", u"6CF000", u"72F000", u"79F000", u"7FF000",
                  })});
}

Scale Key()
{
    // Kept exactly as the panel shows them: the natural sign is centred
    // between two blanks, the others are two characters.
    Texts onOff(15, QStringLiteral("7F"));
    // Row 7 is the natural sign, the only row whose second value is "00"; the other 14 rows keep
    // "7F".
    onOff[7] = QStringLiteral("00");
    return Scale({.name = "Key",
                  .txtName = "Key_Txt",
                  .valName = "Key_Coarse",
                  .val2Name = "Key_OnOff",
                  .txt = Strings({u"\u266D7", u"\u266D6", u"\u266D5", u"\u266D4", u"\u266D3", u"\u266D2", u"\u266D1",
                                  u" \u266E ", u"\uFF031", u"\uFF032", u"\uFF033", u"\uFF034", u"\uFF035", u"\uFF036",
                                  u"\uFF037"}),
                  .val = Hex_Rows(15, 0x39),
                  .val2 = onOff});
}

// Both the texts and the value codes have 21 rows, from i = -10 at row 0 to i = 10 at row 20.
Scale Fbc()
{
    Texts txt;
    // Gives texts such as "-10%" and "5%", and "OFF" at i = 0, which is row 10.
    for (int i = -10; i <= 10; ++i)
        txt.push_back(i == 0 ? QStringLiteral("OFF") : QString::number(i) + u'%');
    Texts onOff(21, QStringLiteral("7F"));
    // Row 10 is the "OFF" row, the only row whose second value is "00".
    onOff[10] = QStringLiteral("00");
    return Scale({.name = "Fbc",
                  .txtName = "Fbc_Txt",
                  .valName = "Fbc_Amount",
                  .val2Name = "Fbc_OnOff",
                  .txt = Right_Aligned(txt),
                  .val = Strings({
                      u"00", u"06", u"0C", u"13", u"19", u"20", u"26", u"2D", u"33", u"3A", u"40",
                      u"46", u"4C", u"52", u"59", u"5F", u"66", u"6C", u"73", u"79", u"7F",
                  }),
                  .val2 = onOff});
}

// The 8 texts, 8 numbers and 8 codes pair by row, e.g. "1/2" with 2/3 and "40".
Scale Ratio()
{
    return Scale({.name = "Ratio",
                  .txtName = "Ratio_Txt",
                  .numName = "Ratio_Slope",
                  .valName = "Ratio_Val",
                  .txt = Right_Aligned(Strings({u"1/1", u"1/2", u"1/4", u"1/8", u"1/16", u"1/32", u"1/64", u"1/128"})),
                  .num = {1.0f, 2.0f / 3.0f, 0.5f, 1.0f / 3.0f, 0.25f, 0.125f, 0.0625f, 0.0f},
                  .val = Strings({u"00", u"40", u"60", u"70", u"78", u"7C", u"7E", u"7F"})});
}

// Only two rows: "0" with "00" and "180" with "01".
Scale Phase()
{
    return Scale({.name = "Phase",
                  .txtName = "Phase_Txt",
                  .valName = "Phase_Val",
                  .txt = Right_Aligned(Strings({u"0", u"180"})),
                  .val = Strings({u"00", u"01"})});
}

Scale FilterType()
{
    // The device takes the row number itself as the slope code.
    return Scale({.name = "FilterType",
                  .txtName = "FilterType_Txt",
                  .valName = "FilterType_Val",
                  .txt = Right_Aligned(Strings({u"OFF", u"-12", u"-24"})),
                  .val = Hex_Rows(3, 0)});
}

// Sixteen value codes and no text or number list: the name is only given for the values.
Scale RevType()
{
    return Scale({.name = "RevType",
                  .valName = "RevType_Val",
                  .val = Strings({
                      u"00",
                      u"01",
                      u"02",
                      u"03",
                      u"04",
                      u"05",
                      u"06",
                      u"07",
                      u"08",
                      u"09",
                      u"0A",
                      u"0B",
                      u"0C",
                      u"0D",
                      u"0E",
                      u"1B",
                  })});
}

Scale Band()
{
    // A scale of 15 rows with only a value list.
    return Scale({.name = "Band", .valName = "Band_Idx", .val = Hex_Rows(15, 0)});
}

Scale GeqFreq()
{
    // 15 frequencies paired by row with 15 value codes; this scale has no text list.
    return Scale({.name = "GeqFreq",
                  .numName = "GeqFreq_Hz",
                  .valName = "GeqFreq_Val",
                  .num = {
                      40.9f, 64.4f, 101.0f, 160.0f, 252.0f, 412.0f, 626.0f, 1000.0f, 1600.0f, 2500.0f, 4000.0f, 6300.0f,
                      10200.0f, 16200.0f, 20000.0f,
                  },
                  .val = Strings({
                      u"00F015", u"00F025", u"00F044", u"00F075", u"01F042", u"02F04D", u"04F000", u"06F04D", u"0AF045", u"10F05A", u"1AF040", u"29F040",
                      u"44F040", u"6BF000", u"7FF07F",
                  })});
}

Scale CompGain()
{
    // Row 0 is "OFF" at 0 dB, and the loop adds 36 more rows, so the texts, numbers and codes all
    // have 37 rows.
    Texts txt {QStringLiteral("OFF")};
    std::vector<float> dB {0.0f};
    for (int i = 1; i <= 36; ++i) {
        // The fixed format keeps one decimal, so i = 3 gives "1.5" and i = 36 gives "18.0" rather
        // than "18".
        txt.push_back(QString::number(i * 0.5, 'f', 1));
        dB.push_back(static_cast<float>(i) * 0.5f);
    }
    return Scale({.name = "CompGain",
                  .txtName = "CompGain_Txt",
                  .numName = "CompGain_dB",
                  .valName = "CompGain_Val",
                  .txt = Right_Aligned(txt),
                  .num = dB,
                  .val = Strings({
                      u"00", u"11", u"12", u"13", u"14", u"15", u"17", u"18", u"1A", u"1B", u"1D", u"1E", u"20",
                      u"22", u"24", u"26", u"29", u"2B", u"2E", u"30", u"33", u"36", u"39", u"3D", u"40", u"44",
                      u"48", u"4C", u"51", u"56", u"5B", u"60", u"66", u"6C", u"72", u"79", u"7F",
                  })});
}

Scale PeqQ()
{
    // 1.0 + 0.2 per row, each the float nearest the decimal value (as a
    // literal table would hold it), not a running float sum.
    std::vector<float> q;
    for (int row = 0; row < 36; ++row)
        q.push_back(static_cast<float>((10 + 2 * row) / 10.0));
    return Scale({.name = "PeqQ",
                  .numName = "PeqQ",
                  .valName = "PeqQ_Val",
                  .num = q,
                  .val = Strings({
                      u"00", u"04", u"07", u"0B", u"0F", u"12", u"16", u"1A", u"1D", u"21", u"25", u"28",
                      u"2C", u"30", u"33", u"37", u"3A", u"3E", u"42", u"45", u"49", u"4D", u"50", u"54",
                      u"58", u"5B", u"5F", u"63", u"66", u"6A", u"6E", u"71", u"75", u"79", u"7C", u"7F",
                  })});
}

} // namespace zel::scaledef
