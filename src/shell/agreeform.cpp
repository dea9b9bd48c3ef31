#include "agreeform.h"

#include "catalogue/fieldreader.h"
#include "platform/datafile.h"
#include "platform/errorguard.h"
#include "platform/filereplacement.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/localpath.h"
#include "platform/program.h"
#include "platform/userfolder.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace ionora {

namespace {

const QString agreeFile = QStringLiteral("agree.dat");

// The user's own agree.dat; none where the system names no data folder for the user.
QString ownCopy(const QString& userFolder)
{
    return userFolder.isEmpty() ? QString() : QDir(userFolder).filePath(agreeFile);
}

// agree.dat is replaced by renaming a new file over it, so the folder of the file it
// leads to must take a new file; an existing agree.dat that this user may not write is
// not replaced, nor one behind a link that is not this user's to follow.
bool canReplace(const QString& path)
{
    const std::optional<QString> target = replacementTarget(path);
    if (!target)
        return false;
    const QString folder = target->left(qMax<qsizetype>(target->lastIndexOf(QLatin1Char('/')), 1));
    return mayWrite(folder) && (!pathExists(*target) || mayWrite(*target));
}

// Only an acceptance file is ever replaced: an agree.dat whose first field says
// whether the terms were accepted. Whatever else a link may lead to stays as it is.
QString notAnAcceptance(const QString& name, const QByteArray& beginning)
{
    if (name.compare(agreeFile, Qt::CaseInsensitive) != 0)
        return QStringLiteral("not an acceptance file: its name is not agree.dat");
    QString first;
    try {
        FieldReader reader(name, beginning);
        first = reader.readField();
    } catch (const RuntimeError&) {
        first.clear();
    }
    if (first != QLatin1String("no") && first != QLatin1String("yes"))
        return QStringLiteral("not an acceptance file: its first field is neither \"no\" nor "
                              "\"yes\"");
    return {};
}

} // namespace

QString acceptanceToRead(const QString& installFolder, const QString& userFolder)
{
    const QString own = ownCopy(userFolder);
    return !own.isEmpty() && pathExists(own)
               ? own
               : QDir(sharedDataFolder(installFolder)).filePath(agreeFile);
}

QString acceptanceToWrite(const QString& installFolder, const QString& userFolder)
{
    // The file read, in whatever letter case it was found.
    const QString read = findDataFile(acceptanceToRead(installFolder, userFolder));
    const QString own = ownCopy(userFolder);
    if (read == own || canReplace(read))
        return read;
    if (own.isEmpty())
        throw RuntimeError(QStringLiteral("Cannot write file"), read,
                           QStringLiteral("this user has no home folder to keep an own "
                                          "acceptance in"));
    return own;
}

QString readAgreement(const QString& path)
{
    FieldReader reader(path);
    return reader.readField();
}

void writeAcceptance(const QString& path)
{
    replaceFile(path, QByteArrayLiteral("yes\r\n"), notAnAcceptance);
}

void appendShownLine(QString& text, QStringView line)
{
    while (line.size() > LongestShownLine) {
        // Broken after the last blank of its second half, else where it is full, but
        // never between the two halves of one character.
        qsizetype at = LongestShownLine;
        while (at > LongestShownLine / 2 && line.at(at - 1) != u' ')
            --at;
        if (line.at(at - 1) != u' ') {
            at = LongestShownLine;
            if (line.at(at - 1).isHighSurrogate())
                --at;
        }
        text += line.first(at);
        text += QStringLiteral("\r\n");
        line = line.sliced(at);
    }
    text += line;
    text += QStringLiteral("\r\n");
}

QString readLicense(const QString& path)
{
    FieldReader reader(path);
    QString text;
    // A byte is a character; line ends may grow by one and long lines gain breaks.
    text.reserve(reader.size() + reader.size() / 1024 + 2);
    while (!reader.atEndOfFile())
        appendShownLine(text, reader.readLine());
    return text;
}

AgreeForm::AgreeForm(QString installFolder, QString userFolder,
                     std::function<void()> openMainWindow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_installFolder(std::move(installFolder))
    , m_userFolder(std::move(userFolder))
    , m_openMainWindow(std::move(openMainWindow))
{
    setObjectName(QStringLiteral("frmAgree"));
    setWindowTitle(QStringLiteral("License"));
    setFixedSize(twipsSize(9420, 8490));
}

// The controls are built only when the gate is to be shown: after the first run
// the program passes straight on without paying for them.
void AgreeForm::createControls()
{
    const QColor banner(fromBgr(0xFFFFFF));

    auto* title = new QLabel(QStringLiteral("Software License Agreement"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(sansFont(12, true));
    placeTwips(title, 2400, 240, 3855, 495);

    auto* notice =
        new QLabel(QString(40, QLatin1Char(' ')) +
                       QStringLiteral("You must read the License Agreement in order to continue."),
                   this);
    notice->setObjectName(QStringLiteral("Label2"));
    notice->setFont(sansFont(9.75, true));
    setBackground(notice, banner);
    placeTwips(notice, -1200, 720, 11895, 375);

    m_terms = new QPlainTextEdit(this);
    m_terms->setObjectName(QStringLiteral("Text1"));
    m_terms->setAccessibleName(QStringLiteral("Terms of use"));
    m_terms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_terms->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setBackground(m_terms, banner);
    placeTwips(m_terms, 1200, 1440, 7095, 4695);

    m_accept = new QRadioButton(QStringLiteral("I accept terms of the  License."), this);
    m_accept->setObjectName(QStringLiteral("Option1"));
    placeTwips(m_accept, 3480, 6360, 2655, 255);

    m_decline = new QRadioButton(QStringLiteral("I do not accept terms of the  License."), this);
    m_decline->setObjectName(QStringLiteral("Option2"));
    placeTwips(m_decline, 3480, 6720, 3255, 255);

    auto* options = new QButtonGroup(this);
    options->addButton(m_accept);
    options->addButton(m_decline);

    auto* nextButton = new QPushButton(QStringLiteral("Next >"), this);
    nextButton->setObjectName(QStringLiteral("Command1"));
    placeTwips(nextButton, 2640, 7200, 1815, 615);

    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    placeTwips(cancelButton, 4920, 7200, 1575, 615);

    // Neither button answers Enter or Escape.
    for (QPushButton* button : {nextButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Tab, with Shift or Ctrl or neither, walks this order, each option included
    // whichever is chosen; the terms would otherwise take a tab as typed text.
    m_focusOrder = {m_terms, m_accept, m_decline, nextButton, cancelButton};
    for (int i = 0; i + 1 < m_focusOrder.size(); ++i)
        setTabOrder(m_focusOrder[i], m_focusOrder[i + 1]);
    for (QWidget* control : std::as_const(m_focusOrder))
        control->installEventFilter(this);

    connect(nextButton, &QPushButton::clicked, this, guarded([this] { next(); }));
    connect(cancelButton, &QPushButton::clicked, this, guarded([this] { cancel(); }));
}

QString AgreeForm::filePath(const QString& name) const
{
    return QDir(m_installFolder).filePath(name);
}

bool AgreeForm::load()
{
    if (readAgreement(acceptanceToRead(m_installFolder, m_userFolder)) != QLatin1String("no")) {
        leave();
        return false;
    }
    const QString terms = readLicense(filePath(QStringLiteral("license.txt")));
    createControls();
    m_terms->setPlainText(terms);
    centreOnScreen();
    show();
    // The frame, title bar included, is what is centred; where the window manager
    // adds the frame only after showing, moveEvent centres it again.
    m_framedCentred = frameGeometry() != geometry();
    centreOnScreen();
    m_terms->setFocus();
    return true;
}

void AgreeForm::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(pos() + screen->availableGeometry().center() - frameGeometry().center());
}

void AgreeForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!m_framedCentred && isVisible() && frameGeometry() != geometry()) {
        m_framedCentred = true;
        centreOnScreen();
    }
}

void AgreeForm::next()
{
    if (!m_accept->isChecked()) {
        Program::end(0);
        return;
    }
    writeAcceptance(acceptanceToWrite(m_installFolder, m_userFolder));
    leave();
}

void AgreeForm::cancel()
{
    Program::end(0);
}

void AgreeForm::leave()
{
    m_leaving = true;
    close();
    m_openMainWindow();
}

bool AgreeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                      !(key->modifiers() & Qt::ShiftModifier));
    }
    return QWidget::eventFilter(watched, event);
}

bool AgreeForm::focusNextPrevChild(bool next)
{
    const qsizetype count = m_focusOrder.size();
    if (count == 0)
        return QWidget::focusNextPrevChild(next);
    const qsizetype at = m_focusOrder.indexOf(focusWidget());
    const qsizetype step = next ? 1 : count - 1;
    const qsizetype to = at < 0 ? 0 : (at + step) % count;
    m_focusOrder[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Some window managers keep a minimize button on every titled window whatever the
// window asks for. A minimized gate would leave the student with no window at all,
// so it comes straight back.
void AgreeForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_leaving)
        QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
}

void AgreeForm::closeEvent(QCloseEvent* event)
{
    // Only the gate's own buttons lead out of it.
    if (m_leaving)
        event->accept();
    else
        event->ignore();
}

} // namespace ionora
