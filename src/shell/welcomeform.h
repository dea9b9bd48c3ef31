#pragma once

#include "childform.h"

class QLabel;

namespace ionora {

class PictureBox;

// frmWelcome: the title, the logo and the version text. Its load refills the
// catalogue, so the tables are ready before any menu command can be chosen.
class WelcomeForm : public ChildForm {
    Q_OBJECT

public:
    explicit WelcomeForm(Shell& shell);

private:
    QLabel* addLabel(const QString& name, const QString& text, const QFont& font, int left, int top,
                     int width, int height, Qt::Alignment alignment);
};

} // namespace ionora
