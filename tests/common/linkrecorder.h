#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace ionora::test {

// Stands in for the desktop's browser while it lives: every address that the program
// opens through the desktop is recorded here instead, and nothing reaches a real
// browser.
class LinkRecorder : public QObject {
    Q_OBJECT

public:
    LinkRecorder()
    {
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~LinkRecorder() override
    {
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // The addresses opened so far, as the desktop received them.
    QStringList opened() const
    {
        QStringList texts;
        for (const QUrl& url : m_opened)
            texts.append(url.toString());
        return texts;
    }
    void clear() { m_opened.clear(); }

public slots:
    void open(const QUrl& url) { m_opened.append(url); }

private:
    static QStringList schemes() { return {QStringLiteral("https"), QStringLiteral("http")}; }

    QList<QUrl> m_opened;
};

} // namespace ionora::test
