/*
 * Shows a message through the presenter given to setPresenter(), or in a modal box while none is
 * set.
 */
#include "messagebox.h"

#include "apptitle.h"

#include <QMessageBox>

namespace ionora {

namespace {

MessageBox::Presenter& presenter()
{
    static MessageBox::Presenter current;
    return current;
}

} // namespace

void MessageBox::show(QWidget* parent, const QString& text)
{
    if (presenter())
        presenter()(parent, text);
    else
        showModal(parent, text);
}

MessageBox::Presenter MessageBox::setPresenter(Presenter replacement)
{
    // The caller gets the former presenter and can put it back later.
    return std::exchange(presenter(), std::move(replacement));
}

void MessageBox::showModal(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    // Returns only once the box is closed.
    box.exec();
}

} // namespace ionora
