#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ionora {

// Every message the program shows: modal, the text, one OK button, no icon,
// captioned with the application title. Tests replace the presenter so that a
// message never waits for a person.
class MessageBox {
public:
    using Presenter = std::function<void(QWidget* parent, const QString& text)>;

    static void show(QWidget* parent, const QString& text);

    // Returns the presenter that was in place, so a test can put it back.
    static Presenter setPresenter(Presenter presenter);

private:
    static void showModal(QWidget* parent, const QString& text);
};

} // namespace ionora
