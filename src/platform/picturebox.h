#pragma once

#include <QLabel>
#include <QPixmap>

namespace ionora {

// Reads a BMP or JPEG picture; a missing or undecodable file, or one cut short, is a
// run-time error.
QPixmap loadPictureFile(const QString& path);

// The picture to show on a screen of the given device pixel ratio. The named file is
// read with every rule of loadPictureFile, at any ratio. Above a ratio of 1, the twin
// drawn at twice its resolution (doubleResolutionTwin) is shown instead, at the named
// picture's size, when one lies beside it. A missing twin is no fault; one that cannot
// be read whole, or is not twice the named picture's size, is passed over with one line
// on standard error.
QPixmap loadPictureForScreen(const QString& path, qreal devicePixelRatio);

// A picture box: shows its picture at natural size from its top-left corner and cuts
// off what does not fit. A list row's box also carries the code of the ion it shows.
class PictureBox : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString code READ code WRITE setCode)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Reads the picture for the screen the box is shown on (loadPictureForScreen).
    void loadPicture(const QString& path);
    // Clears the picture and the words for it.
    void clearPicture();

    const QString& code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }

    // What the picture shows, in words ("Li₂O"): the box's accessible name while the
    // box is shown. A hidden box says nothing, so an assistive tool never tells what
    // the window does not show.
    void setShownText(const QString& text);
    const QString& shownText() const { return m_shownText; }

    void setVisible(bool visible) override;

private:
    void updateAccessibleName();

    QString m_code;
    QString m_shownText;
    bool m_speaks = false; // the box's name follows its shown text
};

} // namespace ionora
