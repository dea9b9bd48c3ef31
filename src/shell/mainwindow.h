#pragma once

#include "shell.h"
#include "windowregistry.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace ionora {

// MDIForm1: the multiple-document main window with the main menu. Every activity
// opens inside it as a child window.
class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT

public:
    MainWindow(Module1& module, WindowRegistry registry);
    ~MainWindow() override;

    // The load: sets the caption and opens the welcome screen.
    void load();

    void openChild(const QString& name) override;
    void closeChild(ChildForm* form) override;
    void closeChild(const QString& name) override;
    void endProgram() override;
    Module1& module() override { return m_module; }

    ChildForm* findChild(const QString& name) const;
    QMdiArea* mdiArea() const { return m_mdiArea; }
    const QList<QAction*>& mainMenuCommands() const { return m_mainMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createActions();
    void addWindowKeys();
    void activateNeighbour(int step);
    QAction* addMainCommand(const QString& objectName, const QString& caption);
    void addOpener(const QString& objectName, const QString& caption, const QString& window);
    QPoint defaultPlace(const QMdiSubWindow* sub) const;
    void followActiveChild();
    void keepDesignedState(QMdiSubWindow* sub, bool previousMaximized);
    void childStateChanged(QMdiSubWindow* sub);
    void updateMenus();
    void updateTitle();
    void fitRestoredWindow();
    QMdiSubWindow* subWindowOf(const QString& name) const;

    Module1& m_module;
    QString m_title;
    WindowRegistry m_registry;
    QMdiArea* m_mdiArea;
    QList<QAction*> m_mainMenu;
    // The child that was active last, and whether it was then maximized.
    QPointer<QMdiSubWindow> m_lastActive;
    bool m_lastActiveMaximized = false;
};

} // namespace ionora
