#include "runtimeerror.h"

namespace ionora {

namespace {

QString compose(const QString& failure, const QString& file, const QString& detail)
{
    QString text = failure + QStringLiteral(": ") + file;
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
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
