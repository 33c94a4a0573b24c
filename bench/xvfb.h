#pragma once

// A private X server for a benchmark that measures what a person sees on a
// display: Xvfb on a display number of its own choosing. It is ready when
// it has written that number (-displayfd); Display() is empty when Xvfb is
// not installed (scripts/setup.sh --bench installs it) or did not come up
// within ten seconds.

#include <QProcess>
#include <QString>

namespace zel::bench {

class Xvfb
{
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    // ":N", or empty when there is no server.
    QString Display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace zel::bench
