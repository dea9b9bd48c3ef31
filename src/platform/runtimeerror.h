#pragma once

#include <QString>
#include <stdexcept>

namespace ionora {

// The one failure type of the program: a data file or picture that is missing or
// unreadable, input past the end of a file, a bad record, too many records, a bad
// file name or a write that failed. It is thrown where the failure happens and
// caught only where a window event or a window load is dispatched.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(QString failure, QString file, QString detail = {});

    const QString& failure() const { return m_failure; }
    const QString& file() const { return m_file; }
    const QString& detail() const { return m_detail; }

    // "File not found: /path/productsA.dat", with the detail in parentheses after it
    // ("Record cut short: /path/productsA.dat (record 12 has a key and no name)"), all
    // in full: only what a detail quotes from a data file is shortened, by quotedField.
    QString message() const;

private:
    QString m_failure;
    QString m_file;
    QString m_detail;
};

// A field of a data file as a detail quotes it: in double quotes, and cut after its
// first 60 characters with an ellipsis ("cell number \"Fe…\""), whatever its length.
QString quotedField(QStringView text);

} // namespace ionora
