#include "runtimeerror.h"

namespace ionora {

namespace {

// A detail may quote a field of a data file, which can be of any length: the message
// box and the line on standard error show its beginning only.
constexpr qsizetype detailLimit = 100;

QString readableDetail(const QString& detail)
{
    if (detail.size() <= detailLimit)
        return detail;
    qsizetype cut = detailLimit;
    if (detail.at(cut - 1).isHighSurrogate())
        --cut;
    return detail.left(cut) + QChar(0x2026);
}

QString compose(const QString& failure, const QString& file, const QString& detail)
{
    QString text = failure + QStringLiteral(": ") + file;
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + readableDetail(detail) + QLatin1Char(')');
    return text;
}

} // namespace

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
