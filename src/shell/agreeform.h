#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ionora {

// frmAgree: the terms-of-use gate. It is shown only while agree.dat says the terms
// are not yet accepted; accepting records "yes" and hands over to the main window.
// The install folder's agree.dat is the default for everyone; a user of a shared
// install keeps an own copy in the user data folder (see acceptanceToRead).
class AgreeForm : public QWidget {
    Q_OBJECT

public:
    AgreeForm(QString installFolder, QString userFolder, std::function<void()> openMainWindow);

    // The load: reads agree.dat and either fills and shows the gate (true) or closes
    // it unseen and opens the main window (false). Run-time errors propagate.
    bool load();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createControls();
    void centreOnScreen();
    void next();
    void cancel();
    void leave();
    QString filePath(const QString& name) const;

    QString m_installFolder;
    QString m_userFolder;
    std::function<void()> m_openMainWindow;
    QPlainTextEdit* m_terms = nullptr;
    QRadioButton* m_accept = nullptr;
    QRadioButton* m_decline = nullptr;
    QList<QWidget*> m_focusOrder;
    bool m_leaving = false;
    bool m_framedCentred = false; // centred with the frame the window manager added
};

// The agree.dat that start-up reads: the user's own copy when there is one, else
// the install folder's.
QString acceptanceToRead(const QString& installFolder, const QString& userFolder);

// The agree.dat that accepting replaces: the one start-up read, unless that is the
// install folder's and this user cannot replace it (a system-wide install); then the
// user's own copy, which does not exist yet. A user with no data folder of their own
// (no home folder) and no right to the install folder's copy has none: a run-time error.
QString acceptanceToWrite(const QString& installFolder, const QString& userFolder);

// Reads the acceptance state: the first field of agree.dat.
QString readAgreement(const QString& path);

// Replaces agree.dat with "yes" CR LF in one step (see replaceFile): on failure the
// old file stays. An agree.dat that is a link is written through, the link kept, where
// the link is this user's or root's. Only an acceptance file is ever replaced: a file
// named agree.dat whose first field is "no" or "yes".
void writeAcceptance(const QString& path);

// The text box lays out each of its lines whole before it shows any part of it, in a
// time that grows with the square of the line's length where the line has no blank:
// a licence of one 5 MB line would keep the gate from appearing for hours. The box
// wraps every line at its width anyway, so a line of more than LongestShownLine
// characters is shown as several that the box lays out quickly, each broken after a
// blank of its second half where it has one; nothing else changes.
constexpr qsizetype LongestShownLine = 4096;

// Appends a line of the terms to text as the gate shows it: followed by CR LF, and a
// line longer than LongestShownLine as several.
void appendShownLine(QString& text, QStringView line);

// The terms of use as the gate shows them: every line followed by CR LF.
QString readLicense(const QString& path);

} // namespace ionora
