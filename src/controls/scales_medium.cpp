// The medium value scales: texts and numbers by their rule where there is
// one, codes row by row.

#include "controls/scales_def.h"

namespace zel::scaledef {

Scale Thr()
{
    Texts txt;
    std::vector<float> dB;
    // 43 rows, -42..0 in steps of 1; texts align to the three characters of "-42", so row 42 reads
    // "  0".
    for (int i = 0; i < 43; ++i) {
        txt.push_back(QString::number(-42 + i));
        dB.push_back(static_cast<float>(-42 + i));
    }
    // Codes step by 3 from "01", except that "4D" follows "49" at row 25 and the last step goes
    // from "7D" to "7F". Row 0 therefore sends "01", not "00".
    return Scale(
        {.name = "Thr",
         .txtName = "Thr_Txt",
         .numName = "Thr_dB",
         .valName = "Thr_Val",
         .txt = Right_Aligned(txt),
         .num = dB,
         .val = Strings({
             u"01", u"04", u"07", u"0A", u"0D", u"10", u"13", u"16", u"19", u"1C", u"1F", u"22", u"25", u"28", u"2B",
             u"2E", u"31", u"34", u"37", u"3A", u"3D", u"40", u"43", u"46", u"49", u"4D", u"50", u"53", u"56", u"59",
             u"5C", u"5F", u"62", u"65", u"68", u"6B", u"6E", u"71", u"74", u"77", u"7A", u"7D", u"7F",
         })});
}

Scale EqGain()
{
    std::vector<float> dB;
    // 49 rows, -12.0..+12.0 in 0.5 steps, exact in float. Row 24 is 0 (code "40") and row 48 is
    // +12 (code "7F"), the rows named by kEqGainRowZeroDb and kEqGainLastRow.
    for (int i = 0; i < 49; ++i)
        dB.push_back(-12.0f + 0.5f * static_cast<float>(i));
    // No text column: the numbers and codes are all this scale holds, and ToneGain hands out the
    // same object.
    return Scale({.name = "EqGain",
                  .numName = "EqGain_dB",
                  .valName = "EqGain_Val",
                  .num = dB,
                  .val = Strings({
                      u"00", u"04", u"07", u"09", u"0C", u"0F", u"11", u"14", u"16", u"19", u"1B", u"1E", u"20",
                      u"23", u"25", u"28", u"2B", u"2D", u"30", u"33", u"36", u"39", u"3B", u"3E", u"40", u"42",
                      u"46", u"49", u"4B", u"4E", u"50", u"53", u"56", u"58", u"5A", u"5D", u"5F", u"62", u"64",
                      u"67", u"6A", u"6C", u"6F", u"72", u"74", u"77", u"7A", u"7D", u"7F",
                  })});
}

Scale Attack()
{
    // 50 rows with no text: row 0 (0.08) sends "00" and row 49 (90) sends "7F". The spacing is
    // uneven, from 0.5 at row 11 to 60 at row 47.
    return Scale({.name = "Attack",
                  .numName = "Attack_ms",
                  .valName = "Attack_Val",
                  .num = {
                      0.08f, 0.1f, 0.14f, 0.18f, 0.22f, 0.26f, 0.31f, 0.35f, 0.38f, 0.42f, 0.46f, 0.5f,
                      0.55f, 0.61f, 0.67f, 0.73f, 0.81f, 0.89f, 0.99f, 1.1f, 1.2f, 1.35f, 1.5f, 1.65f,
                      1.85f, 2.1f, 2.3f, 2.6f, 2.9f, 3.3f, 3.7f, 4.2f, 4.7f, 5.3f, 6.0f, 7.0f,
                      8.0f, 9.0f, 10.0f, 12.0f, 13.5f, 15.5f, 18.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f,
                      80.0f, 90.0f,
                  },
                  .val = Strings({
                      u"00", u"07", u"10", u"16", u"1A", u"1E", u"22", u"25", u"27", u"29", u"2B", u"2D",
                      u"2F", u"31", u"33", u"35", u"37", u"39", u"3B", u"3D", u"3F", u"41", u"43", u"45",
                      u"47", u"49", u"4B", u"4D", u"4F", u"51", u"53", u"55", u"57", u"59", u"5B", u"5D",
                      u"5F", u"61", u"63", u"65", u"67", u"69", u"6B", u"6D", u"72", u"76", u"78", u"7B",
                      u"7E", u"7F",
                  })});
}

Scale Gate()
{
    // 51 codes: "00".."17" one per row for rows 0..23, then "19" upward in steps of 4 for rows
    // 24..49 (ending at "7D"), and "7F" at row 50.
    Texts codes = Hex_Rows(24, 0);
    for (const QString &c :
         Strings({u"19", u"1D", u"21", u"25", u"29", u"2D", u"31", u"35", u"39", u"3D", u"41", u"45", u"49", u"4D",
                  u"51", u"55", u"59", u"5D", u"61", u"65", u"69", u"6D", u"71", u"75", u"79", u"7D", u"7F"}))
        codes.push_back(c);
    // Row 0 is OFF (code "00") and the 50 level texts follow. Row 23 reads "-58.7" with code "17"
    // and row 24 reads "-58.1" with code "19". Texts align to the five characters of "-66.0", so
    // OFF reads "  OFF".
    Texts txt {QStringLiteral("OFF")};
    for (const QString &t : Strings({
             u"-66.0", u"-65.7", u"-65.3", u"-65.0", u"-64.7", u"-64.4", u"-64.0", u"-63.7", u"-63.4", u"-63.0",
             u"-62.7", u"-62.4", u"-62.0", u"-61.7", u"-61.4", u"-61.1", u"-60.7", u"-60.4", u"-60.1", u"-59.7",
             u"-59.4", u"-59.1", u"-58.7", u"-58.1", u"-56.8", u"-55.4", u"-54.1", u"-52.8", u"-51.5", u"-50.2",
             u"-48.8", u"-47.5", u"-46.2", u"-44.9", u"-43.6", u"-42.2", u"-40.9", u"-39.6", u"-38.3", u"-37.0",
             u"-35.6", u"-34.3", u"-33.0", u"-31.7", u"-30.4", u"-29.0", u"-27.7", u"-26.4", u"-25.1", u"-24.4",
         }))
        txt.push_back(t);
    return Scale(
        {.name = "Gate", .txtName = "Gate_Txt", .valName = "Gate_Val", .txt = Right_Aligned(txt), .val = codes});
}

Scale RevDelay()
{
    Texts txt;
    // 51 rows, 0..250 in steps of 5; texts align to three characters, so row 1 reads "  5" and
    // sends "03".
    for (int i = 0; i < 51; ++i)
        txt.push_back(QString::number(5 * i));
    return Scale({.name = "RevDelay",
                  .txtName = "RevDelay_Txt",
                  .valName = "RevDelay_Val",
                  .txt = Right_Aligned(txt),
                  .val = Strings({
                      u"00", u"03", u"05", u"08", u"0A", u"0D", u"0F", u"12", u"14", u"17", u"1A", u"1C", u"1F",
                      u"21", u"24", u"26", u"29", u"2B", u"2E", u"30", u"33", u"36", u"38", u"3B", u"3D", u"40",
                      u"42", u"45", u"47", u"4A", u"4D", u"4F", u"52", u"54", u"57", u"59", u"5C", u"5E", u"61",
                      u"63", u"66", u"69", u"6B", u"6E", u"70", u"73", u"75", u"78", u"7A", u"7D", u"7F",
                  })});
}

Scale RevTime()
{
    Texts txt;
    // Built from integer tenths, so row 15 reads "1.5" with no floating-point rounding. That gives
    // 61 rows from "0.0" to "6.0", all three characters wide, with codes "00" to "7F".
    for (int i = 0; i < 61; ++i)
        txt.push_back(QStringLiteral("%1.%2").arg(i / 10).arg(i % 10));
    return Scale({.name = "RevTime",
                  .txtName = "RevTime_Txt",
                  .valName = "RevTime_Val",
                  .txt = Right_Aligned(txt),
                  .val = Strings({
                      u"00", u"02", u"04", u"06", u"08", u"0B", u"0D", u"0F", u"11", u"13", u"15", u"17", u"19",
                      u"1B", u"1D", u"20", u"22", u"24", u"26", u"28", u"2A", u"2C", u"2E", u"30", u"32", u"34",
                      u"37", u"39", u"3B", u"3D", u"3F", u"41", u"43", u"45", u"47", u"49", u"4C", u"4E", u"50",
                      u"52", u"54", u"56", u"58", u"5A", u"5C", u"5E", u"61", u"63", u"65", u"67", u"69", u"6B",
                      u"6D", u"6F", u"71", u"73", u"75", u"78", u"7A", u"7C", u"7F",
                  })});
}

Scale Release()
{
    // 66 rows; every text already has five characters, so Right_Aligned changes nothing. Row 0
    // ("0.010") sends "00" and row 65 ("4.800") sends "7F".
    return Scale(
        {.name = "Release",
         .txtName = "Release_Txt",
         .valName = "Release_Val",
         .txt = Right_Aligned(Strings({
             u"0.010", u"0.012", u"0.014", u"0.018", u"0.020", u"0.022", u"0.024", u"0.026", u"0.028", u"0.030",
             u"0.032", u"0.035", u"0.039", u"0.041", u"0.044", u"0.048", u"0.052", u"0.056", u"0.061", u"0.064",
             u"0.067", u"0.070", u"0.073", u"0.076", u"0.080", u"0.083", u"0.087", u"0.091", u"0.095", u"0.099",
             u"0.100", u"0.130", u"0.150", u"0.180", u"0.220", u"0.250", u"0.300", u"0.350", u"0.400", u"0.430",
             u"0.480", u"0.510", u"0.540", u"0.570", u"0.600", u"0.640", u"0.700", u"0.760", u"0.810", u"0.840",
             u"0.910", u"0.970", u"1.000", u"1.100", u"1.300", u"1.500", u"1.700", u"2.000", u"2.300", u"2.600",
             u"3.000", u"3.500", u"3.800", u"4.000", u"4.400", u"4.800",
         })),
         .val = Strings({
             u"00", u"06", u"0A", u"11", u"14", u"16", u"19", u"1B", u"1D", u"1E", u"20", u"22", u"25", u"26",
             u"28", u"2A", u"2C", u"2E", u"30", u"31", u"32", u"33", u"34", u"35", u"36", u"37", u"38", u"39",
             u"3A", u"3B", u"3C", u"41", u"44", u"48", u"4C", u"4F", u"52", u"55", u"57", u"59", u"5B", u"5C",
             u"5D", u"5E", u"5F", u"60", u"62", u"63", u"64", u"65", u"66", u"67", u"68", u"6A", u"6C", u"6E",
             u"70", u"73", u"75", u"77", u"79", u"7B", u"7C", u"7D", u"7E", u"7F",
         })});
}

Scale InGain()
{
    Texts txt;
    // 73 rows of (-60 + i) / 2: row 0 is -30.0, row 60 is 0.0 (kInGainRowZeroDb) and row 72 is
    // 6.0. Texts align to the five characters of "-30.0", so row 60 reads "  0.0".
    for (int i = 0; i < 73; ++i)
        txt.push_back(QString::number((-60 + i) / 2.0, 'f', 1));
    // Two-part codes: row 0 sends "10F010", row 60 "5AF000" and row 72 "7FF000". Both parts stay
    // within 00..7F, so these codes are valid without allows80.
    return Scale({.name = "InGain",
                  .txtName = "InGain_Txt",
                  .valName = "InGain_Val",
                  .txt = Right_Aligned(txt),
                  .val = Strings({
                      u"10F010", u"10F050", u"11F009", u"11F04A", u"12F00A", u"12F04B", u"13F012", u"13F053", u"14F020",
                      u"14F061", u"15F034", u"16F00C", u"16F04C", u"17F029", u"18F00A", u"18F04B", u"19F030", u"1AF018",
                      u"1AF059", u"1BF044", u"1CF034", u"1DF025", u"1EF01A", u"1FF011", u"20F000", u"21F000", u"22F000",
                      u"23F000", u"24F000", u"25F000", u"26F00D", u"27F014", u"28F01B", u"29F024", u"2BF000", u"2CF000",
                      u"2DF015", u"2EF024", u"30F000", u"31F017", u"33F000", u"34F014", u"36F000", u"37F016", u"38F02F",
                      u"3BF000", u"3CF020", u"3EF000", u"40F000", u"42F000", u"44F000", u"46F000", u"48F000", u"4AF000",
                      u"4CF000", u"4EF000", u"50F000", u"53F000", u"55F000", u"58F000", u"5AF000", u"5DF000", u"60F000",
                      u"63F000", u"66F000", u"69F000", u"6CF000", u"6FF000", u"72F000", u"75F000", u"79F000", u"7CF000",
                      u"7FF000",
                  })});
}

Scale OutFilter()
{
    // 45 rows with no text, 19.6 to 412 in the number column; the codes rise from "00F031" at row
    // 0 to "08F000" at row 44.
    return Scale({.name = "OutFilter",
                  .numName = "OutFilter_Hz",
                  .valName = "OutFilter_Val",
                  .num = {
                      19.6f, 21.0f, 22.5f, 24.2f, 25.9f, 27.8f, 29.8f, 32.0f, 34.3f, 36.8f, 39.4f, 42.3f,
                      45.4f, 48.7f, 52.2f, 56.0f, 60.0f, 64.4f, 69.1f, 74.1f, 79.4f, 85.2f, 91.4f, 98.0f,
                      105.0f, 113.0f, 121.0f, 130.0f, 139.0f, 149.0f, 160.0f, 172.0f, 184.0f, 197.0f, 212.0f, 227.0f,
                      243.0f, 261.0f, 280.0f, 300.0f, 322.0f, 345.0f, 371.0f, 397.0f, 412.0f,
                  },
                  .val = Strings({
                      u"00F031", u"00F037", u"00F03A", u"00F03D", u"00F042", u"00F048", u"00F04D", u"00F052", u"00F058", u"00F060", u"00F065", u"00F06D",
                      u"00F075", u"00F07C", u"01F006", u"01F010", u"01F01A", u"01F025", u"01F032", u"01F03E", u"01F04C", u"01F05A", u"01F06A", u"01F07B",
                      u"02F00B", u"02F024", u"02F035", u"02F04F", u"02F065", u"02F07D", u"03F01A", u"03F035", u"03F055", u"03F072", u"04F01A", u"04F040",
                      u"04F067", u"05F014", u"05F040", u"05F072", u"06F02A", u"06F058", u"07F01A", u"07F05D", u"08F000",
                  })});
}

Scale EchoLpf()
{
    // 67 texts for rows 0..66, with OFF appended as row 67. Row 66 ("20.7K") sends "7FF07F", the
    // highest code here without an 80 part.
    Texts txt = Strings({
        u"20.3",  u"22.5",  u"25.0",  u"27.8",  u"30.9",  u"34.3",  u"38.1",  u"42.3",  u"47.0",  u"52.2",
        u"58.0",  u"64.4",  u"71.5",  u"79.4",  u"88.2",  u"98.0",  u"109",   u"121",   u"134",   u"149",
        u"166",   u"184",   u"204",   u"227",   u"252",   u"280",   u"311",   u"345",   u"384",   u"426",
        u"473",   u"526",   u"584",   u"649",   u"720",   u"800",   u"889",   u"987",   u"1.10K", u"1.22K",
        u"1.35K", u"1.50K", u"1.67K", u"1.85K", u"2.06K", u"2.29K", u"2.54K", u"2.82K", u"3.13K", u"3.48K",
        u"3.87K", u"4.29K", u"4.77K", u"5.30K", u"5.88K", u"6.53K", u"7.26K", u"8.06K", u"8.95K", u"9.95K",
        u"11.0K", u"12.3K", u"13.6K", u"15.1K", u"16.8K", u"18.7K", u"20.7K",
    });
    // Five characters, like "1.10K", so Right_Aligned adds nothing and the blanks on both sides
    // keep OFF centred.
    txt.push_back(QStringLiteral(" OFF "));
    // The OFF row sends "80" in both parts.
    return Scale({.name = "EchoLpf",
                  .txtName = "EchoLpf_Txt",
                  .valName = "EchoLpf_Val",
                  .txt = Right_Aligned(txt),
                  .val = Strings({
                      u"00F001", u"00F004", u"00F007", u"00F00A", u"00F00D", u"00F010", u"00F013", u"00F016", u"00F019",
                      u"00F01C", u"00F01F", u"00F025", u"00F02B", u"00F031", u"00F039", u"00F041", u"00F04B", u"00F055",
                      u"00F05F", u"00F06C", u"00F07B", u"01F00A", u"01F01B", u"01F02D", u"01F042", u"01F059", u"01F075",
                      u"02F013", u"02F036", u"02F058", u"03F000", u"03F02D", u"03F05D", u"04F015", u"04F050", u"05F014",
                      u"05F05F", u"06F030", u"07F015", u"07F078", u"08F06A", u"09F06A", u"0AF078", u"0CF015", u"0DF045",
                      u"0FF018", u"10F05A", u"12F050", u"14F04A", u"16F06C", u"19F03A", u"1CF02C", u"1FF02C", u"22F05A",
                      u"27F000", u"2BF000", u"30F000", u"35F040", u"3BF040", u"42F000", u"49F040", u"51F000", u"5AF040",
                      u"64F000", u"6FF000", u"7BF000", u"7FF07F", u"80F080",
                  }),
                  .allows80 = true});
}

Scale OutDelay()
{
    // Rows 0..13, 0.0 to 5.0, for codes "00".."0D".
    std::vector<float> ms {
        0.0f, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.3f, 2.7f, 3.1f, 3.5f, 3.9f, 4.3f, 4.7f, 5.0f,
    };
    // Row 14 (code "0E") has no published delay. The codes up to row 42 are
    // one per row at about 0.39 ms each (row 38 is 14.8 ms), so code 14 is
    // about 14 x 0.39 = 5.47 ms; shown with one decimal that is 5.5, which
    // also keeps the column rising between 5.0 and 5.9 for the snapping.
    ms.push_back(5.5f);
    // Rows 15..38, 5.9 to 14.8, pushed after the 5.5 at row 14 so each value lands on the row of
    // its code.
    for (float v : {
             5.9f,  6.2f,  6.6f,  7.0f,  7.4f,  7.8f,  8.2f,  8.6f,  9.0f,  9.4f,  9.8f,  10.1f,
             10.5f, 10.9f, 11.3f, 11.7f, 12.1f, 12.5f, 12.9f, 13.3f, 13.7f, 14.0f, 14.4f, 14.8f,
         })
        ms.push_back(v);
    // Rows 39..89 step by 0.5 exactly: row 39 is 15.0, row 42 is 16.5 and row 89 is 40.0, giving
    // 90 rows in all.
    for (int r = 39; r < 90; ++r)
        ms.push_back(15.0f + 0.5f * static_cast<float>(r - 39));

    // Rows 0..42 take "00".."2A". The 47 listed codes cover rows 43..89, starting at "2C" and
    // ending at "66", so "2B" belongs to no row.
    Texts codes = Hex_Rows(43, 0);
    for (const QString &c : Strings({
             u"2C", u"2D", u"2E", u"2F", u"31", u"32", u"33", u"35", u"36", u"37", u"38", u"3A",
             u"3B", u"3C", u"3D", u"3F", u"40", u"41", u"43", u"44", u"45", u"46", u"48", u"49",
             u"4A", u"4B", u"4D", u"4E", u"50", u"51", u"52", u"53", u"55", u"56", u"57", u"58",
             u"5A", u"5B", u"5C", u"5E", u"5F", u"60", u"61", u"62", u"64", u"65", u"66",
         }))
        codes.push_back(c);
    // No text column; the number and code columns both hold 90 rows.
    return Scale({.name = "OutDelay", .numName = "OutDelay_ms", .valName = "OutDelay_Val", .num = ms, .val = codes});
}

} // namespace zel::scaledef
