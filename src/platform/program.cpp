#include "program.h"

#include <QCoreApplication>

namespace ionora {

namespace {

Program::Ender& ender()
{
    static Program::Ender current;
    return current;
}

} // namespace

void Program::end(int status)
{
    if (ender()) {
        ender()(status);
        return;
    }
    // The event loop stops at once; main() then destroys every window.
    QCoreApplication::exit(status);
}

Program::Ender Program::setEnder(Ender replacement)
{
    return std::exchange(ender(), std::move(replacement));
}

} // namespace ionora
