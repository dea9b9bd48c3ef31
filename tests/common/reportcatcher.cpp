/*
 * Puts recording handlers in place of those for message boxes, run-time errors and program ends,
 * and restores the earlier ones on destruction; the handlers capture this, so they must not
 * outlive the object.
 */
#include "reportcatcher.h"

namespace ionora::test {

ReportCatcher::ReportCatcher()
{
    m_oldPresenter = MessageBox::setPresenter([this](QWidget*, const QString& text) {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    });
    m_oldErrorEnder = ErrorReport::setEnder([this](const RuntimeError& error) {
        runtimeError = error;
        endStatus = 1;
    });
    m_oldProgramEnder = Program::setEnder([this](int status) { endStatus = status; });
}

ReportCatcher::~ReportCatcher()
{
    MessageBox::setPresenter(std::move(m_oldPresenter));
    ErrorReport::setEnder(std::move(m_oldErrorEnder));
    Program::setEnder(std::move(m_oldProgramEnder));
}

} // namespace ionora::test
