#pragma once

#include <QObject>

class QWidget;

namespace ionora {

// Turns the mouse events of a control that has no click of its own (a picture box,
// an image control) into clicks as the windows count them: a left press and a left
// release over the same control. The second press of a double-click starts no new
// click, so a double-click counts once; the other buttons never click.
class ClickWatcher : public QObject {
    Q_OBJECT

public:
    // Watches control for as long as it lives; the watcher belongs to it.
    explicit ClickWatcher(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    bool m_pressed = false;
};

} // namespace ionora
