#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ionora {

// A Yes/No question, captioned with the application title; true for Yes. No is the
// default, so Enter never removes anything by accident. Tests replace the asker.
class Question {
public:
    using Asker = std::function<bool(QWidget* parent, const QString& text)>;

    static bool ask(QWidget* parent, const QString& text);
    // Returns the asker that was in place, so a test can put it back.
    static Asker setAsker(Asker asker);
};

} // namespace ionora
