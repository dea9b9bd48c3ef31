#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;

namespace ionora {

class Shell;
struct Module1;

// A child window of the main window. Its constructor is its load step; closing it
// destroys it. A form with a menu of its own has that menu shown in the main
// window's menu bar while it is the active child.
class ChildForm : public QWidget {
    Q_OBJECT

public:
    enum class Frame {
        ControlBox,   // system menu and close button: closing it is its "Exit"
        NoControlBox, // closed only through its own commands
        FixedDialog,  // fixed dialog frame
    };
    enum class Opening { Maximized, Normal };

    ChildForm(Shell& shell, const QString& objectName, const QString& caption, Frame frame,
              Opening opening);

    Frame frame() const { return m_frame; }
    Opening opening() const { return m_opening; }
    const QList<QAction*>& menuCommands() const { return m_menuCommands; }

    // The size of the window in the normal state, which a restore from maximized or
    // minimized comes back to: the client size its design gives, or else the extent
    // of its controls with the margin of their top-left corner repeated.
    QSize sizeHint() const override;

    // The extent of the window's controls, hidden ones included, from its top-left
    // corner. Maximized, the window is never smaller: the main window scrolls to what
    // does not fit instead of cutting it off.
    QSize contentSize() const;

protected:
    void setNormalSize(QSize size) { m_normalSize = size; }

    // Makes this a window of text: when it opens and each time it becomes active again,
    // the keyboard focus goes to a stop that stands for its texts and gives them to a
    // screen reader, which reads them after the window's name. Nothing of it
    // is seen, and Tab passes it by: from it, Tab goes on to the window's first control
    // and Shift+Tab to its last. Called at the end of the load, once the texts are set.
    void readTextsOnArrival();

    // Enter presses the focused push button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round this window's own controls, each once, and never to its
    // frame or out of the window.
    bool focusNextPrevChild(bool next) override;

    Shell& shell() const { return m_shell; }
    Module1& module() const;

    // Adds a command to this window's own menu bar; the handler runs guarded.
    QAction* addMenuCommand(const QString& objectName, const QString& caption,
                            std::function<void()> handler);

    // Closes this window through the shell.
    void closeForm();

private:
    void keepContentInReach();
    // The controls Tab reaches in this window, in the order it reaches them.
    QList<QWidget*> tabStops() const;
    void watchArrival();

    Shell& m_shell;
    Frame m_frame;
    Opening m_opening;
    QSize m_normalSize;
    QList<QAction*> m_menuCommands;
    QWidget* m_reading = nullptr;
    QObject* m_watchedFrame = nullptr;
};

} // namespace ionora
