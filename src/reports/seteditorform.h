#pragma once

#include "progress/compoundtable.h"
#include "progress/teacherset.h"
#include "shell/childform.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace ionora {

// The teacher's set editor (frmSetEditor): a title, the cations and anions of the set
// chosen from the lists the builders show, how many problems, what is asked and which
// forms beyond the Stock names count as right. A set is saved anywhere, or into the
// class folder, where Practice offers it.
class SetEditorForm : public ChildForm {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("frmSetEditor"); }

    explicit SetEditorForm(Shell& shell);

    // What the controls say now.
    progress::TeacherSet set() const;
    // Shows the set; codes the lists do not hold are kept as they were read.
    void showSet(const progress::TeacherSet& set);

    // Reads a set file into the editor; a file that cannot be read is said and the
    // editor keeps what it showed.
    bool openFile(const QString& path);
    // Writes the set; gives back why it could not be, or nothing.
    QString saveTo(const QString& path);

    // Where "Save to class folder" writes: the class folder, the title as the file name.
    QString classFolderPath() const;

    // The file chooser the commands use; a test replaces it so that nothing waits.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& start)>;
    static FileChooser setFileChooser(FileChooser chooser);

private:
    void updateCompounds();
    void saveAs();
    void saveToClassFolder();
    void open();

    progress::CompoundTable m_table;
    QString m_classFolder;
    QStringList m_compoundKeys; // kept from a file: the editor lists ions only
    QStringList m_otherCations; // codes of a file the lists do not hold
    QStringList m_otherAnions;

    QLineEdit* m_title;
    QListWidget* m_cations;
    QListWidget* m_anions;
    QSpinBox* m_count;
    QButtonGroup* m_asks;
    QCheckBox* m_classical;
    QCheckBox* m_british;
    QCheckBox* m_brackets;
    QCheckBox* m_oxidation;
    QLabel* m_compounds;
    QLabel* m_status;
    QPushButton* m_saveClass;
};

// Opens the set editor; with a path, shows that set file in it.
void openSetEditor(Shell& shell, const QString& path = {});

} // namespace ionora
