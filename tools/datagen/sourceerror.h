#pragma once

#include <QString>
#include <stdexcept>

namespace ionora::datagen {

// A source in data/ that the generator refuses, or an output it cannot write. The
// message names the file and, where there is one, the row.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const QString& message)
        : std::runtime_error(escaped(message).toStdString())
        , m_message(escaped(message))
    {
    }

    const QString& message() const { return m_message; }

    // The message with every control character a field may bring written as \xHH, so
    // that a NUL byte does not cut it short and a line end or an escape sequence does
    // not reach the terminal as such.
    static QString escaped(const QString& message)
    {
        QString text;
        text.reserve(message.size());
        for (const QChar c : message) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                text += c;
        }
        return text;
    }

private:
    QString m_message;
};

} // namespace ionora::datagen
