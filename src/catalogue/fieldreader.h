#pragma once

#include <QByteArray>
#include <QString>

namespace ionora {

// Sequential input from one data file, read whole when opened.
//
// Fields are separated by commas or line ends; a field in double quotes is taken
// without its quotes and may hold commas; blanks around a field are dropped; every
// field is text. A line ends at CR, CR LF or LF. The file is read as 8-bit text in the
// Windows-1252 code page.
class FieldReader {
public:
    // Finds and reads the file (see readDataFile); a missing or unreadable file is a
    // run-time error, and so is one larger than any such file (each data file has its
    // limit, fitted to the records it may hold), unread.
    explicit FieldReader(const QString& path);
    // Reads bytes already in hand; path names them in a failure.
    FieldReader(QString path, QByteArray bytes);

    // True when nothing but blank lines is left: a file saved with empty lines after
    // its last record ends there. A comma always announces one more field, so a line
    // that ends in a comma holds an empty last field, at the end of the file as anywhere.
    bool atEnd() const;

    // The file's size in bytes.
    qsizetype size() const { return m_data.size(); }

    // True when not a single byte is left.
    bool atEndOfFile() const { return m_pos >= m_data.size(); }

    // The next field. Past the last byte (unless a comma announced the field), or
    // inside an unterminated quote, it is a run-time error naming the file.
    QString readField();

    // The next whole line, without its line end.
    QString readLine();

    // The file read: the path given, or the file that differs from it only in letter case.
    const QString& path() const { return m_path; }

private:
    bool atLineEnd() const;
    void skipLineEnd();
    void skipBlanks();

    QString m_path;
    QByteArray m_data;
    qsizetype m_pos = 0;
    qsizetype m_contentEnd = 0;  // one past the last byte that is not blank or a line end
    bool m_fieldFollows = false; // the last field ended at a comma
    int m_line = 1;
};

} // namespace ionora
