// The short value scales, row by row.

#include "controls/scales_def.h"

namespace zel::scaledef {

Scale Vol()
{
    return Scale({.name = "Vol",
                  .txtName = "Vol_Txt",
                  .numName = "Vol_dB",
                  .valName = "Vol_Val",
                  .txt = Right_Aligned(Strings({
                      "-Inf", "-48", "-34", "-32", "-31", "-30", "-29", "-28", "-27", "-26", "-25", "-24",
                      "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12",
                      "-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0",
                  })),
                  .num = {
                      -50.0f, -48.0f, -34.0f, -32.0f, -31.0f, -30.0f, -29.0f, -28.0f, -27.0f, -26.0f, -25.0f, -24.0f,
                      -23.0f, -22.0f, -21.0f, -20.0f, -19.0f, -18.0f, -17.0f, -16.0f, -15.0f, -14.0f, -13.0f, -12.0f,
                      -11.0f, -10.0f, -9.0f, -8.0f, -7.0f, -6.0f, -5.0f, -4.0f, -3.0f, -2.0f, -1.0f, 0.0f,
                  },
                  .val = Strings({
                      "00F000", "04F000", "08F000", "0EF000", "12F000", "16F04C", "18F000", "19F030", "1BF000", "1CF034", "1EF01A", "20F000",
                      "22F000", "24F000", "26F00D", "28F01B", "2BF000", "2DF01A", "30F000", "33F000", "36F000", "39F000", "3DF000", "40F000",
                      "44F000", "48F000", "4CF000", "51F000", "55F000", "5AF000", "60F000", "65F000", "6CF000", "72F000", "79F000", "7FF000",
                  })});
}

Scale Key()
{
    // Kept exactly as the panel shows them: the natural sign is centred
    // between two blanks, the others are two characters.
    Texts onOff(15, QStringLiteral("7F"));
    onOff[7] = QStringLiteral("00");
    return Scale(
        {.name = "Key",
         .txtName = "Key_Txt",
         .valName = "Key_Coarse",
         .val2Name = "Key_OnOff",
         .txt = Strings({"\u266D7", "\u266D6", "\u266D5", "\u266D4", "\u266D3", "\u266D2", "\u266D1", " \u266E ",
                         "\uFF031", "\uFF032", "\uFF033", "\uFF034", "\uFF035", "\uFF036", "\uFF037"}),
         .val = Hex_Rows(15, 0x39),
         .val2 = onOff});
}

Scale Fbc()
{
    Texts txt;
    for (int i = -10; i <= 10; ++i)
        txt.push_back(i == 0 ? QStringLiteral("OFF") : QString::number(i) + u'%');
    Texts onOff(21, QStringLiteral("7F"));
    onOff[10] = QStringLiteral("00");
    return Scale({.name = "Fbc",
                  .txtName = "Fbc_Txt",
                  .valName = "Fbc_Amount",
                  .val2Name = "Fbc_OnOff",
                  .txt = Right_Aligned(txt),
                  .val = Strings({
                      "00", "06", "0C", "13", "19", "20", "26", "2D", "33", "3A", "40",
                      "46", "4C", "52", "59", "5F", "66", "6C", "73", "79", "7F",
                  }),
                  .val2 = onOff});
}

Scale Ratio()
{
    return Scale({.name = "Ratio",
                  .txtName = "Ratio_Txt",
                  .numName = "Ratio_Slope",
                  .valName = "Ratio_Val",
                  .txt = Right_Aligned(Strings({"1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128"})),
                  .num = {1.0f, 2.0f / 3.0f, 0.5f, 1.0f / 3.0f, 0.25f, 0.125f, 0.0625f, 0.0f},
                  .val = Strings({"00", "40", "60", "70", "78", "7C", "7E", "7F"})});
}

Scale Phase()
{
    return Scale({.name = "Phase",
                  .txtName = "Phase_Txt",
                  .valName = "Phase_Val",
                  .txt = Right_Aligned(Strings({"0", "180"})),
                  .val = Strings({"00", "01"})});
}

Scale FilterType()
{
    // The device takes the row number itself as the slope code.
    return Scale({.name = "FilterType",
                  .txtName = "FilterType_Txt",
                  .valName = "FilterType_Val",
                  .txt = Right_Aligned(Strings({"OFF", "-12", "-24"})),
                  .val = Hex_Rows(3, 0)});
}

Scale RevType()
{
    return Scale({.name = "RevType",
                  .valName = "RevType_Val",
                  .val = Strings({
                      "00",
                      "01",
                      "02",
                      "03",
                      "04",
                      "05",
                      "06",
                      "07",
                      "08",
                      "09",
                      "0A",
                      "0B",
                      "0C",
                      "0D",
                      "0E",
                      "1B",
                  })});
}

Scale Band()
{
    return Scale({.name = "Band", .valName = "Band_Idx", .val = Hex_Rows(15, 0)});
}

Scale GeqFreq()
{
    return Scale({.name = "GeqFreq",
                  .numName = "GeqFreq_Hz",
                  .valName = "GeqFreq_Val",
                  .num = {
                      40.9f, 64.4f, 101.0f, 160.0f, 252.0f, 412.0f, 626.0f, 1000.0f, 1600.0f, 2500.0f, 4000.0f, 6300.0f,
                      10200.0f, 16200.0f, 20000.0f,
                  },
                  .val = Strings({
                      "00F015", "00F025", "00F044", "00F075", "01F042", "02F04D", "04F000", "06F04D", "0AF045", "10F05A", "1AF040", "29F040",
                      "44F040", "6BF000", "7FF07F",
                  })});
}

Scale CompGain()
{
    Texts txt {QStringLiteral("OFF")};
    std::vector<float> dB {0.0f};
    for (int i = 1; i <= 36; ++i) {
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
                      "00", "11", "12", "13", "14", "15", "17", "18", "1A", "1B", "1D", "1E", "20",
                      "22", "24", "26", "29", "2B", "2E", "30", "33", "36", "39", "3D", "40", "44",
                      "48", "4C", "51", "56", "5B", "60", "66", "6C", "72", "79", "7F",
                  })});
}

Scale PeqQ()
{
    // 1.0 + 0.2 per row, each the float nearest the decimal value (as a
    // literal table would hold it), not a running float sum.
    std::vector<float> q;
    for (int row = 0; row < 36; ++row)
        q.push_back(static_cast<float>((10 + 2 * row) / 10.0));
    return Scale(
        {.name = "PeqQ",
         .numName = "PeqQ",
         .valName = "PeqQ_Val",
         .num = q,
         .val = Strings({
             "00", "04", "07", "0B", "0F", "12", "16", "1A", "1D", "21", "25", "28", "2C", "30", "33", "37", "3A", "3E",
             "42", "45", "49", "4D", "50", "54", "58", "5B", "5F", "63", "66", "6A", "6E", "71", "75", "79", "7C", "7F",
         })});
}

} // namespace zel::scaledef
