#include "classreport.h"

namespace ionora::progress {

namespace {

// A field as CSV writes it, quoted when it holds a comma, a quote or a line break. A
// text that a spreadsheet would take for a formula (a full name a student may set
// to "=HYPERLINK(...)") is given a leading apostrophe, so it is shown as text.
QString field(QString text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

} // namespace

QByteArray gradebookCsv(const ClassReport& report, const QString& emailDomain)
{
    const QStringList rules = report.ruleColumns();
    QStringList header = {QStringLiteral("login"),  QStringLiteral("full name"),
                          QStringLiteral("e-mail"), QStringLiteral("answers"),
                          QStringLiteral("right"),  QStringLiteral("percent"),
                          QStringLiteral("sets")};
    for (const QString& rule : rules)
        header.append(field(rule));
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const StudentReport& student : report.students) {
        if (student.ownership == Ownership::Other)
            continue;
        const Account& account = student.results.account;
        QStringList row = {
            field(account.login),
            field(account.fullName),
            emailDomain.isEmpty() ? QString()
                                  : field(account.login + QLatin1Char('@') + emailDomain),
            QString::number(student.answers),
            QString::number(student.right),
            QString::number(student.percent()),
            QString::number(student.sets),
        };
        for (const QString& rule : rules)
            row.append(QString::number(student.broken.value(rule)));
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace ionora::progress
