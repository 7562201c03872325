#pragma once

// The list of calibration sets of one mode's file, shared by the reflection and transmission load
// windows: shows the live sets by comment, makes the chosen one active ("Use set", double-click),
// and deletes sets (mark, then purge) from the list's context menu.

#include <QDialog>
#include <QString>

#include "calibration/cal_files.h"
#include "core/messages.h"
#include "core/session.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {

class LoadCalWindow : public QDialog {
    Q_OBJECT
public:
    CalKind kind() const { return m_kind; }
    QString setFilePath() const { return calFilePath(m_calibrationFolder, m_kind); }
    // True when creating the window found no set file and installed the default set.
    bool installedDefaultSet() const { return m_installedDefault; }

    QListWidget* setList() const { return m_list; }
    QPushButton* useSetButton() const { return m_useSet; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* markButton() const { return m_mark; }
    QPushButton* cleanUpButton() const { return m_cleanUp; }
    QAction* deleteSetAction() const { return m_deleteSet; }
    QGroupBox* frame() const { return m_frame; }
    QLabel* hintLine() const { return m_hint; }

    // Empties and refills the list from the file. Returns false when the file does not exist.
    bool rebuildList();
    // "Use set" on the selected entry (nothing happens without a matching set).
    void useSelectedSet();
    // "Delete calibration set": marks every set with the selected entry's comment, then purges.
    void deleteSelectedSet();
    // The hidden buttons: mark only, purge only.
    void markSelectedSet();
    void cleanUp();

signals:
    // A set became active: the windows show its comment, redraw the standards, take its range as the
    // chart's frequency axis and its comment as the chart caption.
    void setUsed(const corvane::UseSetOutcome& outcome);

protected:
    struct Texts {
        QString caption, frame, hint, markButton, noFileMessage;
        QString listName, useName, closeName, markName, cleanUpName;
    };
    LoadCalWindow(Session& session, Messages& messages, QString calibrationFolder, QString dataFolder, CalKind kind,
                  const Texts& texts, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    virtual bool closesAfterUse() const = 0;
    virtual bool closesAfterPurge() const = 0;
    virtual bool closesWithoutFile() const = 0;

    Session& m_session;
    Messages& m_messages;

private:
    void purge();
    QString selectedText() const;

    QString m_calibrationFolder;
    QString m_dataFolder;
    CalKind m_kind;
    QString m_noFileMessage;
    bool m_installedDefault = false;
    QGroupBox* m_frame;
    QLabel* m_hint;
    QListWidget* m_list;
    QPushButton* m_useSet;
    QPushButton* m_close;
    QPushButton* m_mark;
    QPushButton* m_cleanUp;
    QAction* m_deleteSet;
};

}  // namespace corvane
