#pragma once

#include <QString>
#include <stdexcept>

namespace ionora::datagen {

// A source in data/ that the generator refuses, or an output it cannot write. The
// message names the file and, where there is one, the row.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace ionora::datagen
