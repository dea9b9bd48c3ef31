#pragma once

#include "childform.h"

class QLabel;
class QPushButton;

namespace ionora {

// frmAbout: the title, the version, the maker and the way to the system
// information tool. It takes turns with the welcome screen: its load closes the
// welcome screen and its "OK" brings it back.
class AboutForm : public ChildForm {
    Q_OBJECT

public:
    explicit AboutForm(Shell& shell);

    // The registry file the "System Info..." button reads, in the install folder.
    QString registryPath() const;

protected:
    // Enter presses "OK" unless a button has the focus (it then presses that
    // button); Escape always presses "OK".
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* addLabel(const QString& name, const QString& text, int left, int top, int width,
                     int height);
    QPushButton* addButton(const QString& name, const QString& caption, int left, int top,
                           int width, int height);
    void addLine(const QString& name, const QColor& colour, int x1, int x2, int y, int width);

    void cmdOK_Click();
    void cmdSysInfo_Click();

    QPushButton* m_ok = nullptr;
};

} // namespace ionora
