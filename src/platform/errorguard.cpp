#include "errorguard.h"

#include "apptitle.h"
#include "messagebox.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace ionora {

namespace {

ErrorReport::Ender& ender()
{
    static ErrorReport::Ender current;
    return current;
}

} // namespace

void ErrorReport::endProgram(const RuntimeError&)
{
    // _Exit does not flush the stdio buffers as exit does, so text still waiting in them would be
    // lost.
    std::fflush(stdout);
    std::fflush(stderr);
    // End at once: no window event runs after this and nothing is written.
    std::_Exit(EXIT_FAILURE);
}

void ErrorReport::report(const RuntimeError& error)
{
    const QString line = error.message();
    // In UTF-8 on every system, whatever code page a Windows console has.
    std::fprintf(stderr, "%s: %s\n", applicationTitle().toUtf8().constData(),
                 line.toUtf8().constData());
    MessageBox::show(QApplication::activeWindow(), line);
    if (ender())
        ender()(error);
    else
        endProgram(error);
}

RuntimeError ErrorReport::outOfMemory()
{
    return RuntimeError(QStringLiteral("Out of memory"), QString());
}

ErrorReport::Ender ErrorReport::setEnder(Ender replacement)
{
    return std::exchange(ender(), std::move(replacement));
}

} // namespace ionora
