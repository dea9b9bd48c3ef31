#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace ionora {

// The verdicts on typed answers as a window shows them: each with a sign before it, ✓
// for a right answer and ✗ for any other, the whole in a colour that keeps its contrast
// on the window's background; a screen reader is told the sign in words. Beside an
// answer that is not right the "How?" button shows, and pressing it puts the worked
// steps in the verdict's place and has them spoken.
class VerdictView : public QObject {
    Q_OBJECT

public:
    struct Part {
        QString heading; // "Formula" where two answers are marked at once, else empty
        QString text;    // the marker's verdict
        bool right = false;
        QStringList steps; // how the answer is worked out
    };

    // The label shows the verdicts; how is hidden until an answer is not right.
    VerdictView(QLabel* label, QPushButton* how);

    // Shows the verdicts and returns what a screen reader is told of them.
    QString show(const QList<Part>& parts);
    void clear();

    // On every background the windows use (white, the builders' light green), at least
    // 4.5 : 1.
    static QColor rightColour() { return QColor(0, 100, 0); }
    static QColor wrongColour() { return QColor(170, 0, 0); }

private:
    void showSteps();
    void fitText();

    QLabel* m_label;
    QPushButton* m_how;
    QList<Part> m_parts;
    QSize m_size; // the label's own, in pixels
};

} // namespace ionora
