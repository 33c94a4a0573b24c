// The long value scales: codes (and texts where there is one) by their
// rule; the measured texts and frequencies as published, row by row.

#include "controls/scales_def.h"

namespace zel::scaledef {

namespace {

// Percent codes: 2 per row up to row 14, then 1 per row up to row 87, then
// 2 per row again up to "7F" at row 100.
int Pct_Code(int row)
{
    // Rows 0..14 give 0, 2, .., 28 ("1C").
    if (row <= 14)
        return 2 * row;
    // Rows 15..87 give 29 ("1D") .. 101 ("65"), so the first joint steps by one with no repeat.
    if (row <= 87)
        return row + 14;
    // Rows 88..100 give 103 ("67"), 105, .. 127 ("7F"); a row above 100 would pass 7F, and
    // Pct_Codes never asks for one.
    return 101 + 2 * (row - 87);
}

Texts Pct_Codes()
{
    Texts codes;
    // 101 codes, one per percent row; Pct and PctRev both take their codes from here.
    for (int i = 0; i <= 100; ++i)
        codes.push_back(Hex2(Pct_Code(i)));
    return codes;
}

} // namespace

Scale Pct()
{
    Texts txt;
    // The texts "0".."100" are right-aligned to three characters, so row 5 reads "  5" and sends
    // "0A".
    for (int i = 0; i <= 100; ++i)
        txt.push_back(QString::number(i));
    return Scale(
        {.name = "Pct", .txtName = "Pct_Txt", .valName = "Pct_Val", .txt = Right_Aligned(txt), .val = Pct_Codes()});
}

Scale PctRev()
{
    // Row i shows 100 - i and sends the forward code of that same percent, so text and code stay
    // paired. Row 0 reads "100" and sends "7F"; row 100 reads "  0" and sends "00".
    const Texts forward = Pct_Codes();
    Texts txt;
    Texts codes;
    for (int i = 0; i <= 100; ++i) {
        txt.push_back(QString::number(100 - i));
        codes.push_back(forward[static_cast<size_t>(100 - i)]);
    }
    return Scale(
        {.name = "PctRev", .txtName = "PctRev_Txt", .valName = "PctRev_Val", .txt = Right_Aligned(txt), .val = codes});
}

Texts TapTime_Texts()
{
    // 128 texts, one per code 00..7F, returned unaligned: TapTime and EchoDelay each align them to
    // their own widest text.
    return Strings({
        u"0",    u"10",   u"15",   u"25",   u"35",   u"40",   u"50",   u"60",   u"70",   u"75",   u"85",   u"90",
        u"100",  u"110",  u"120",  u"130",  u"140",  u"145",  u"150",  u"160",  u"170",  u"180",  u"190",  u"200",
        u"205",  u"215",  u"220",  u"230",  u"240",  u"250",  u"260",  u"270",  u"275",  u"280",  u"290",  u"300",
        u"310",  u"320",  u"325",  u"335",  u"345",  u"350",  u"360",  u"370",  u"380",  u"390",  u"395",  u"400",
        u"410",  u"420",  u"430",  u"440",  u"445",  u"455",  u"460",  u"470",  u"480",  u"490",  u"500",  u"505",
        u"515",  u"525",  u"530",  u"540",  u"550",  u"560",  u"570",  u"580",  u"590",  u"595",  u"600",  u"610",
        u"620",  u"630",  u"640",  u"645",  u"650",  u"660",  u"670",  u"680",  u"690",  u"700",  u"710",  u"720",
        u"725",  u"730",  u"740",  u"750",  u"760",  u"770",  u"780",  u"790",  u"800",  u"805",  u"810",  u"820",
        u"830",  u"840",  u"850",  u"860",  u"870",  u"875",  u"880",  u"890",  u"900",  u"910",  u"920",  u"930",
        u"940",  u"945",  u"955",  u"960",  u"970",  u"980",  u"990",  u"1000", u"1010", u"1015", u"1025", u"1035",
        u"1045", u"1050", u"1060", u"1070", u"1080", u"1090", u"1095", u"1100",
    });
}

Scale TapTime()
{
    // Aligned to the four characters of "1100", so row 0 reads "   0".
    return Scale({.name = "TapTime",
                  .txtName = "TapTime_Txt",
                  .valName = "TapTime_Val",
                  .txt = Right_Aligned(TapTime_Texts()),
                  .val = Hex_Rows(128, 0)});
}

// 93 rows with codes "00".."5C", paired with the first 93 tap texts, so for those codes EchoDelay
// and TapTime show the same text.
Scale EchoDelay()
{
    // The echo delay runs over the first 93 tap times.
    Texts txt = TapTime_Texts();
    // The list is cut before aligning, so the width is three ("800" at row 92) instead of the four
    // that "1100" would force.
    txt.resize(93);
    return Scale({.name = "EchoDelay",
                  .txtName = "EchoDelay_Txt",
                  .valName = "EchoDelay_Val",
                  .txt = Right_Aligned(txt),
                  .val = Hex_Rows(93, 0)});
}

Scale FxHpf()
{
    Texts txt {QStringLiteral("OFF")};
    // Example: i = 1 gives 16 / 2 = 8, i = 2 gives 31 / 2 = 15, and i = 127 gives 953. "OFF" at
    // row 0 is as wide as "953", so it gets no padding.
    for (int i = 1; i < 128; ++i)
        txt.push_back(QString::number((15 * i + 1) / 2)); // 7.5 i, halves up
    return Scale({.name = "FxHpf",
                  .txtName = "FxHpf_Txt",
                  .valName = "FxHpf_Val",
                  .txt = Right_Aligned(txt),
                  .val = Hex_Rows(128, 0)});
}

Scale EchoTone()
{
    // 112 rows whose codes start at "07": row 0 ("22") sends "07" and row 111 ("21.9K") sends
    // "76". Codes below 07 and above 76 have no row, so Row_Of_Val gives its default for them.
    // Texts align to the five characters of "10.2K".
    return Scale(
        {.name = "EchoTone",
         .txtName = "EchoTone_Txt",
         .valName = "EchoTone_Val",
         .txt = Right_Aligned(Strings({
             u"22",    u"26",    u"29",    u"32",    u"35",    u"38",    u"42",    u"45",    u"63",    u"80",
             u"114",   u"148",   u"182",   u"216",   u"250",   u"345",   u"441",   u"536",   u"632",   u"727",
             u"823",   u"918",   u"1.0K",  u"1.1K",  u"1.2K",  u"1.3K",  u"1.7K",  u"2.0K",  u"2.4K",  u"2.7K",
             u"3.1K",  u"3.4K",  u"3.8K",  u"4.2K",  u"4.5K",  u"4.9K",  u"5.2K",  u"5.6K",  u"5.9K",  u"6.3K",
             u"6.6K",  u"7.0K",  u"7.3K",  u"7.6K",  u"7.9K",  u"8.2K",  u"8.5K",  u"8.8K",  u"9.1K",  u"9.4K",
             u"9.6K",  u"9.9K",  u"10.2K", u"10.5K", u"10.8K", u"11.1K", u"11.4K", u"11.7K", u"12.0K", u"12.2K",
             u"12.5K", u"12.7K", u"13.0K", u"13.2K", u"13.5K", u"13.7K", u"14.0K", u"14.2K", u"14.5K", u"14.7K",
             u"15.0K", u"15.2K", u"15.5K", u"15.7K", u"15.9K", u"16.0K", u"16.2K", u"16.4K", u"16.5K", u"16.7K",
             u"16.8K", u"17.0K", u"17.2K", u"17.3K", u"17.5K", u"17.7K", u"17.8K", u"18.0K", u"18.1K", u"18.3K",
             u"18.4K", u"18.6K", u"18.7K", u"18.9K", u"19.0K", u"19.1K", u"19.3K", u"19.4K", u"19.5K", u"19.7K",
             u"19.8K", u"20.0K", u"20.1K", u"20.2K", u"20.4K", u"20.5K", u"20.7K", u"21.0K", u"21.2K", u"21.4K",
             u"21.7K", u"21.9K",
         })),
         .val = Hex_Rows(112, 7)});
}

Scale RevTone()
{
    // 128 rows, codes 00..7F one per row; texts align to five characters, so row 0 reads "  900".
    return Scale(
        {.name = "RevTone",
         .txtName = "RevTone_Txt",
         .valName = "RevTone_Val",
         .txt = Right_Aligned(Strings({
             u"900",   u"939",   u"978",   u"1.02K", u"1.06K", u"1.10K", u"1.13K", u"1.17K", u"1.21K", u"1.25K",
             u"1.29K", u"1.33K", u"1.37K", u"1.41K", u"1.45K", u"1.49K", u"1.53K", u"1.56K", u"1.60K", u"1.64K",
             u"1.68K", u"1.72K", u"1.76K", u"1.80K", u"1.84K", u"1.88K", u"1.92K", u"1.95K", u"1.99K", u"2.03K",
             u"2.07K", u"2.11K", u"2.15K", u"2.19K", u"2.23K", u"2.27K", u"2.31K", u"2.35K", u"2.38K", u"2.42K",
             u"2.46K", u"2.50K", u"2.54K", u"2.58K", u"2.62K", u"2.66K", u"2.70K", u"2.74K", u"2.78K", u"2.81K",
             u"2.85K", u"2.89K", u"2.93K", u"2.97K", u"3.01K", u"3.05K", u"3.09K", u"3.13K", u"3.17K", u"3.21K",
             u"3.24K", u"3.28K", u"3.32K", u"3.36K", u"3.40K", u"3.44K", u"3.48K", u"3.51K", u"3.55K", u"3.59K",
             u"3.63K", u"3.67K", u"3.71K", u"3.74K", u"3.78K", u"3.82K", u"3.86K", u"3.90K", u"3.93K", u"3.97K",
             u"4.01K", u"4.05K", u"4.09K", u"4.12K", u"4.16K", u"4.20K", u"4.24K", u"4.28K", u"4.31K", u"4.35K",
             u"4.39K", u"4.43K", u"4.47K", u"4.51K", u"4.54K", u"4.58K", u"4.62K", u"4.66K", u"4.70K", u"4.73K",
             u"4.77K", u"4.81K", u"4.85K", u"4.89K", u"4.92K", u"4.96K", u"5.00K", u"5.04K", u"5.08K", u"5.11K",
             u"5.15K", u"5.19K", u"5.23K", u"5.27K", u"5.31K", u"5.34K", u"5.38K", u"5.42K", u"5.46K", u"5.50K",
             u"5.53K", u"5.57K", u"5.61K", u"5.65K", u"5.69K", u"5.72K", u"5.76K", u"5.80K",
         })),
         .val = Hex_Rows(128, 0)});
}

// From row 44 the texts are rounded to whole hertz while the numbers keep the tenth: row 44 reads
// " 100" and draws at 100.4.
Scale Hpf()
{
    // Rows 0..117 get "0A".."7F"; row 0 is then overwritten, so the codes jump from "00" to "0B"
    // at row 1 and "0A" belongs to no row.
    Texts codes = Hex_Rows(118, 10);
    codes[0] = QStringLiteral("00"); // OFF
    // Row 0 is OFF; its 1 Hz only places the curve off the drawn range.
    return Scale({.name = "Hpf",
                  .txtName = "Hpf_Txt",
                  .numName = "Hpf_Hz",
                  .valName = "Hpf_Val",
                  .txt = Right_Aligned(Strings({
                      u"OFF", u"20.5", u"22.3", u"24.2", u"26.0", u"27.9", u"29.8", u"31.6", u"33.5", u"35.3", u"37.2", u"39.1", u"40.9", u"42.8", u"44.6", u"46.5",
                      u"48.4", u"50.2", u"52.1", u"53.9", u"55.8", u"57.7", u"59.5", u"61.4", u"63.2", u"65.1", u"67.0", u"68.8", u"70.7", u"72.5", u"74.4", u"76.3",
                      u"78.1", u"80.0", u"81.8", u"83.7", u"85.6", u"87.4", u"89.3", u"91.1", u"93.0", u"94.9", u"96.7", u"98.6", u"100", u"102", u"104", u"106",
                      u"108", u"110", u"112", u"113", u"115", u"117", u"119", u"121", u"123", u"125", u"126", u"128", u"130", u"132", u"134", u"136",
                      u"138", u"140", u"141", u"143", u"145", u"147", u"149", u"151", u"153", u"154", u"156", u"158", u"160", u"162", u"164", u"166",
                      u"167", u"169", u"171", u"173", u"175", u"177", u"179", u"180", u"182", u"184", u"186", u"188", u"190", u"192", u"193", u"195",
                      u"197", u"199", u"201", u"203", u"205", u"206", u"208", u"210", u"212", u"214", u"216", u"218", u"219", u"221", u"223", u"225",
                      u"227", u"229", u"231", u"233", u"236", u"240",
                  })),
                  .num = {
                      1.0f, 20.5f, 22.3f, 24.2f, 26.0f, 27.9f, 29.8f, 31.6f, 33.5f, 35.3f,
                      37.2f, 39.1f, 40.9f, 42.8f, 44.6f, 46.5f, 48.4f, 50.2f, 52.1f, 53.9f,
                      55.8f, 57.7f, 59.5f, 61.4f, 63.2f, 65.1f, 67.0f, 68.8f, 70.7f, 72.5f,
                      74.4f, 76.3f, 78.1f, 80.0f, 81.8f, 83.7f, 85.6f, 87.4f, 89.3f, 91.1f,
                      93.0f, 94.9f, 96.7f, 98.6f, 100.4f, 102.3f, 104.2f, 106.0f, 107.9f, 109.7f,
                      111.6f, 113.5f, 115.3f, 117.2f, 119.0f, 120.9f, 122.8f, 124.6f, 126.5f, 128.3f,
                      130.2f, 132.1f, 133.9f, 135.8f, 137.6f, 139.5f, 141.4f, 143.2f, 145.1f, 146.9f,
                      148.8f, 150.7f, 152.5f, 154.4f, 156.2f, 158.1f, 160.0f, 161.8f, 163.7f, 165.5f,
                      167.4f, 169.3f, 171.1f, 173.0f, 174.8f, 176.7f, 178.6f, 180.4f, 182.3f, 184.1f,
                      186.0f, 187.9f, 189.7f, 191.6f, 193.4f, 195.3f, 197.2f, 199.0f, 200.9f, 202.7f,
                      204.6f, 206.5f, 208.3f, 210.2f, 212.0f, 213.9f, 215.8f, 217.6f, 219.5f, 221.3f,
                      223.2f, 225.1f, 226.9f, 228.8f, 230.6f, 232.5f, 236.0f, 240.0f,
                  },
                  .val = codes});
}

std::vector<float> Lpf_Hz()
{
    // 128 frequencies for Lpf rows 0..127; rows 126 and 127 ("20.0K" and OFF) both hold 23000.
    // CenterLpf takes only the first 126.
    return {
        69.0f,    137.0f,   206.0f,   275.0f,   344.0f,   412.0f,   481.0f,   550.0f,   618.0f,   687.0f,   756.0f,
        824.0f,   893.0f,   962.0f,   1030.0f,  1100.0f,  1160.0f,  1230.0f,  1300.0f,  1370.0f,  1440.0f,  1510.0f,
        1580.0f,  1650.0f,  1710.0f,  1780.0f,  1850.0f,  1920.0f,  1990.0f,  2060.0f,  2130.0f,  2200.0f,  2290.0f,
        2380.0f,  2470.0f,  2560.0f,  2650.0f,  2740.0f,  2830.0f,  2920.0f,  3010.0f,  3100.0f,  3190.0f,  3280.0f,
        3370.0f,  3460.0f,  3550.0f,  3650.0f,  3740.0f,  3830.0f,  3920.0f,  4010.0f,  4100.0f,  4190.0f,  4280.0f,
        4370.0f,  4460.0f,  4550.0f,  4640.0f,  4730.0f,  4820.0f,  4910.0f,  5000.0f,  5100.0f,  5230.0f,  5360.0f,
        5500.0f,  5630.0f,  5760.0f,  5900.0f,  6030.0f,  6160.0f,  6300.0f,  6430.0f,  6560.0f,  6700.0f,  6830.0f,
        6960.0f,  7100.0f,  7230.0f,  7360.0f,  7490.0f,  7630.0f,  7760.0f,  7890.0f,  8030.0f,  8160.0f,  8290.0f,
        8430.0f,  8560.0f,  8690.0f,  8830.0f,  8960.0f,  9090.0f,  9230.0f,  9360.0f,  9490.0f,  9630.0f,  9760.0f,
        9890.0f,  10000.0f, 10100.0f, 10200.0f, 10400.0f, 10500.0f, 10600.0f, 10800.0f, 10900.0f, 11000.0f, 11200.0f,
        11300.0f, 11500.0f, 12000.0f, 12600.0f, 13200.0f, 13700.0f, 14300.0f, 14900.0f, 15400.0f, 16000.0f, 16600.0f,
        17100.0f, 17700.0f, 18300.0f, 18800.0f, 19400.0f, 23000.0f, 23000.0f,
    };
}

// Codes run one above the row, "01" at row 0 up to "80" at row 127 (1 + 127 = 128), which is why
// allows80 is set.
Scale Lpf()
{
    // 128 texts; unlike Hpf, the OFF row here is the last one.
    Texts txt = Strings({
        u"69",    u"137",   u"206",   u"275",   u"344",   u"412",   u"481",   u"550",   u"618",   u"687",   u"756",
        u"824",   u"893",   u"962",   u"1.03K", u"1.10K", u"1.16K", u"1.23K", u"1.30K", u"1.37K", u"1.44K", u"1.51K",
        u"1.58K", u"1.65K", u"1.71K", u"1.78K", u"1.85K", u"1.92K", u"1.99K", u"2.06K", u"2.13K", u"2.20K", u"2.29K",
        u"2.38K", u"2.47K", u"2.56K", u"2.65K", u"2.74K", u"2.83K", u"2.92K", u"3.01K", u"3.10K", u"3.19K", u"3.28K",
        u"3.37K", u"3.46K", u"3.55K", u"3.65K", u"3.74K", u"3.83K", u"3.92K", u"4.01K", u"4.10K", u"4.19K", u"4.28K",
        u"4.37K", u"4.46K", u"4.55K", u"4.64K", u"4.73K", u"4.82K", u"4.91K", u"5.00K", u"5.10K", u"5.23K", u"5.36K",
        u"5.50K", u"5.63K", u"5.76K", u"5.90K", u"6.03K", u"6.16K", u"6.30K", u"6.43K", u"6.56K", u"6.70K", u"6.83K",
        u"6.96K", u"7.10K", u"7.23K", u"7.36K", u"7.49K", u"7.63K", u"7.76K", u"7.89K", u"8.03K", u"8.16K", u"8.29K",
        u"8.43K", u"8.56K", u"8.69K", u"8.83K", u"8.96K", u"9.09K", u"9.23K", u"9.36K", u"9.49K", u"9.63K", u"9.76K",
        u"9.89K", u"10.0K", u"10.1K", u"10.2K", u"10.4K", u"10.5K", u"10.6K", u"10.8K", u"10.9K", u"11.0K", u"11.2K",
        u"11.3K", u"11.5K", u"12.0K", u"12.6K", u"13.2K", u"13.7K", u"14.3K", u"14.9K", u"15.4K", u"16.0K", u"16.6K",
        u"17.1K", u"17.7K", u"18.3K", u"18.8K", u"19.4K", u"20.0K", u"OFF",
    });
    // Five characters match the widest text ("10.0K"), so Right_Aligned leaves it alone; without
    // the trailing blanks it would become "  OFF".
    txt.back() = QStringLiteral("OFF  "); // the OFF row reads left-aligned
    // The OFF row sends "80".
    return Scale({.name = "Lpf",
                  .txtName = "Lpf_Txt",
                  .numName = "Lpf_Hz",
                  .valName = "Lpf_Val",
                  .txt = Right_Aligned(txt),
                  .num = Lpf_Hz(),
                  .val = Hex_Rows(128, 1),
                  .allows80 = true});
}

Scale CenterLpf()
{
    // 20 Hz below the input low-pass range, its first 126 frequencies, and
    // 20 kHz on top.
    const std::vector<float> lpf = Lpf_Hz();
    // Example: row 0 is 20, rows 1..126 are Lpf rows 0..125 (69 up to 19400), and row 127 is
    // 20000, giving 128 rows that match the 128 codes.
    std::vector<float> hz {20.0f};
    hz.insert(hz.end(), lpf.begin(), lpf.begin() + 126);
    hz.push_back(20000.0f);
    Texts codes;
    for (int i = 0; i < 128; ++i)
        codes.push_back(Hex2(i) + QStringLiteral("F000"));
    // There is no text column, so the text name stays empty and Has_Txt is false.
    return Scale({.name = "CenterLpf", .numName = "CenterLpf_Hz", .valName = "CenterLpf_Val", .num = hz, .val = codes});
}

} // namespace zel::scaledef
