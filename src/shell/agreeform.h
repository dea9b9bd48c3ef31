#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ionora {

// frmAgree: the terms-of-use gate. It is shown only while agree.dat says the terms
// are not yet accepted; accepting records "yes" and hands over to the main window.
class AgreeForm : public QWidget {
    Q_OBJECT

public:
    AgreeForm(QString installFolder, std::function<void()> openMainWindow);

    // The load: reads agree.dat and either fills and shows the gate (true) or closes
    // it unseen and opens the main window (false). Run-time errors propagate.
    bool load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void next();
    void cancel();
    void leave();
    QString filePath(const QString& name) const;

    QString m_installFolder;
    std::function<void()> m_openMainWindow;
    QPlainTextEdit* m_terms = nullptr;
    QRadioButton* m_accept = nullptr;
    QRadioButton* m_decline = nullptr;
    bool m_leaving = false;
};

// Reads the acceptance state: the first field of agree.dat.
QString readAgreement(const QString& path);

// Replaces agree.dat with "yes" CR LF in one step: on failure the old file stays.
void writeAcceptance(const QString& path);

// The terms of use, every line followed by CR LF.
QString readLicense(const QString& path);

} // namespace ionora
