// Prints value scales and pixel tables as plain tables, for a reader to
// compare with the published rows.
//
//   zel-scale-report               names of all scales and pixel tables
//   zel-scale-report Vol Hpf_Txt   those scales (by scale or column name)
//   zel-scale-report all           every scale
//   zel-scale-report pixel         every pixel table

#include "controls/pixeltables.h"
#include "controls/scales.h"

#include <QTextStream>

#include <charconv>

namespace {

using namespace zel;

// The shortest text that reads back as the same float, as the rows are
// published.
QString Shortest(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

void PrintScale(QTextStream &out, const Scale &s)
{
    out << "== " << s.Name() << " (" << s.Rows() << " rows)\n";
    out << "row";
    for (const QString *n : {&s.Txt_Name(), &s.Num_Name(), &s.Val_Name(), &s.Val2_Name()}) {
        if (!n->isEmpty())
            out << " | " << *n;
    }
    out << '\n';
    for (int r = 0; r < s.Rows(); ++r) {
        out << r;
        // Texts in brackets so that the padding blanks can be seen.
        if (s.Has_Txt())
            out << " | [" << s.Txt(r) << ']';
        if (s.Has_Num())
            out << " | " << Shortest(s.Num(r));
        if (s.Has_Val())
            out << " | " << s.Val(r);
        if (s.Has_Val2())
            out << " | " << s.Val2(r);
        out << '\n';
    }
}

void PrintPixelTables(QTextStream &out)
{
    for (const PixelRule &rule : Pixel_Rules()) {
        const std::vector<int> &t = Pixel_Table(rule.id);
        out << "== pixel " << rule.name << " (s " << Shortest(rule.step) << ", o " << rule.offset << ", L " << rule.loop
            << ", N " << rule.last << ", E " << rule.forced << ")\n";
        for (size_t i = 0; i < t.size(); ++i)
            out << (i % 16 == 0 ? "" : ", ") << t[i] << (i % 16 == 15 || i + 1 == t.size() ? "\n" : "");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    if (argc < 2) {
        out << "scales:";
        for (const Scale &s : All_Scales())
            out << ' ' << s.Name();
        out << "\npixel tables: pixel\n";
        return 0;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (name == u"all") {
            for (const Scale &s : All_Scales())
                PrintScale(out, s);
        } else if (name == u"pixel") {
            PrintPixelTables(out);
        } else if (const Scale *s = Find_Scale(name)) {
            PrintScale(out, *s);
        } else {
            out.flush();
            QTextStream(stderr) << "no scale named " << name << '\n';
            status = 1;
        }
    }
    return status;
}
