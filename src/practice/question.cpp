/*
 * Puts a Yes/No question to the user through a replaceable function, which starts out as a modal
 * message box.
 */
#include "question.h"

#include "platform/apptitle.h"

#include <QMessageBox>

namespace ionora {

namespace {

bool askModal(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Question::Asker& currentAsker()
{
    static Question::Asker asker = askModal;
    return asker;
}

} // namespace

bool Question::ask(QWidget* parent, const QString& text)
{
    return currentAsker()(parent, text);
}

// An empty asker brings the message box back, so ask always has a function to call.
Question::Asker Question::setAsker(Asker asker)
{
    return std::exchange(currentAsker(), asker ? std::move(asker) : Asker(askModal));
}

} // namespace ionora
