#include "runtimeerror.h"

#include "localpath.h"

namespace ionora {

namespace {

// A field of a data file can be of any length: the message box and the line on
// standard error show its beginning only.
constexpr qsizetype quoteLimit = 60;

QString compose(const QString& failure, const QString& file, const QString& detail)
{
    QString text = failure;
    if (!file.isEmpty())
        text += QStringLiteral(": ") + shownPath(file);
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    return text;
}

} // namespace

QString quotedField(QStringView text)
{
    QString quote = QStringLiteral("\"");
    if (text.size() <= quoteLimit) {
        quote += text;
    } else {
        qsizetype cut = quoteLimit;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        quote += text.left(cut);
        quote += QChar(0x2026);
    }
    return quote + QLatin1Char('"');
}

RuntimeError::RuntimeError(QString failure, QString file, QString detail)
    : std::runtime_error(compose(failure, file, detail).toStdString())
    , m_failure(std::move(failure))
    , m_file(std::move(file))
    , m_detail(std::move(detail))
{
}

QString RuntimeError::message() const
{
    return compose(m_failure, m_file, m_detail);
}

} // namespace ionora
