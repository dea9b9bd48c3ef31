#pragma once

#include "platform/errorguard.h"
#include "platform/messagebox.h"
#include "platform/program.h"

#include <QStringList>
#include <optional>

namespace ionora::test {

// While alive, message boxes, run-time error reports and the end of the program are
// recorded instead of shown or carried out.
class ReportCatcher {
public:
    ReportCatcher();
    ~ReportCatcher();
    ReportCatcher(const ReportCatcher&) = delete;
    ReportCatcher& operator=(const ReportCatcher&) = delete;

    QStringList messages;                     // every message box text, in order
    std::optional<RuntimeError> runtimeError; // the last run-time failure reported
    std::optional<int> endStatus;             // set when the program was ended

    // Runs when a message box would be shown, after it is recorded.
    std::function<void(const QString&)> onMessage;

private:
    MessageBox::Presenter m_oldPresenter;
    ErrorReport::Ender m_oldErrorEnder;
    Program::Ender m_oldProgramEnder;
};

} // namespace ionora::test
