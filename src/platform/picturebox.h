#pragma once

#include <QLabel>
#include <QPixmap>

namespace ionora {

// Reads a BMP or JPEG picture; a missing or undecodable file, or one cut short, is a
// run-time error.
QPixmap loadPictureFile(const QString& path);

// A picture box: shows its picture at natural size from its top-left corner and cuts
// off what does not fit. A list row's box also carries the code of the ion it shows.
class PictureBox : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString code READ code WRITE setCode)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void loadPicture(const QString& path);
    void clearPicture();

    const QString& code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_code;
};

} // namespace ionora
