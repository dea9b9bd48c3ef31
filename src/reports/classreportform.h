#pragma once

#include "progress/classreport.h"
#include "shell/childform.h"

#include <functional>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace ionora {

// The class report (frmClassReport): a row per student of the class folder (or of any
// folder of results files the teacher opens), the rules the class breaks with a chart
// of them, the files that could not be read and why, and the answers of the student
// whose row is current, newest first. It exports the gradebook file and prints.
class ClassReportForm : public ChildForm {
    Q_OBJECT

public:
    explicit ClassReportForm(Shell& shell);

    // How the window asks for a folder, a file to save and a printer; tests answer
    // instead of a person. An empty answer, or false, is a cancel.
    struct Choosers {
        std::function<QString(QWidget* parent, const QString& start)> folder;
        std::function<QString(QWidget* parent, const QString& suggested)> saveFile;
        std::function<bool(QWidget* parent, QPrinter& printer)> printer;
    };
    static Choosers setChoosers(Choosers choosers);

    // Reads the folder and shows it.
    void openFolder(const QString& folder);
    const progress::ClassReport& report() const { return m_report; }

private:
    void showClass();
    void showMistakes();
    void showStudent(int row);
    void chooseFolder();
    void exportGradebook();
    void print();

    progress::ClassReport m_report;
    QString m_emailDomain;
    // Made in this order, which is the order Tab goes through them: the class first,
    // the buttons below the panes last.
    QLabel* m_folder;
    QTableWidget* m_class;
    QListWidget* m_refused;
    QLabel* m_studentHeading;
    QTableWidget* m_student;
    QLabel* m_mistakesSentence;
    QTableWidget* m_mistakes;
    QWidget* m_chart; // chtClassMistakes
    QPushButton* m_openFolder;
    QPushButton* m_exportGradebook;
    QPushButton* m_print;
    QPushButton* m_newSet;
    QPushButton* m_worksheet;
};

} // namespace ionora
