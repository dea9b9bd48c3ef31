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
};

// The agree.dat that start-up reads: the user's own copy when there is one, else
// the install folder's.
QString acceptanceToRead(const QString& installFolder, const QString& userFolder);

// The agree.dat that accepting replaces: the one start-up read, unless that is the
// install folder's and this user cannot replace it (a system-wide install); then the
// user's own copy, which does not exist yet.
QString acceptanceToWrite(const QString& installFolder, const QString& userFolder);

// Reads the acceptance state: the first field of agree.dat.
QString readAgreement(const QString& path);

// Replaces agree.dat with "yes" CR LF in one step: on failure the old file stays.
// Its folder is created if need be, and files left by an earlier replacement that
// never finished are removed first.
void writeAcceptance(const QString& path);

// The terms of use, every line followed by CR LF.
QString readLicense(const QString& path);

} // namespace ionora
