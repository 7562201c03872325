#pragma once

// TfrmMemories, caption "Memories": the five memories M1 ... M5 of sweeps, in a tool window without
// border icons, shown modeless from the chart's "Memories" command.
//
//   "Sto M1" ... "Sto M5" (tbSM1 ... tbSM5)  store the sweep held now, with the range on screen
//   "Clr M1" ... "Clr M5" (tbClM1 ... tbClM5) empty the memory
//   "Rcl M1" ... "Rcl M5" (tbRM1 ... tbRM4, tbRm5) show the stored sweep as a live sweep is shown
//   pnM1 ... pnM5                             lime squares: which memory is on screen
//   "Load Touchstone file into memory..." (btnLoadTouchstone)  an .s1p or .s2p file into the first
//                                             empty memory
//   "&Close" (btnClose)
//
// A memory's store button is enabled while it is empty and its recall button while it holds a sweep.
// Showing the window empties all five (memories never outlive the window). Closing it while a
// recalled memory is on screen clears the charts and the sweep record, so that the memory is not
// taken for a live sweep; a live sweep on screen stays. A new sweep puts the squares out.
//
// The sweep record, the chart and the drawing are the main window's, reached through MemoriesHost.

#include <QString>
#include <QWidget>
#include <array>

#include "core/session.h"
#include "files/memory_slots.h"
#include "files/touchstone_memory.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace corvane {

class FileDialogs;
class Messages;

class MemoriesHost {
public:
    virtual ~MemoriesHost() = default;
    // The sweep record as it is now (MeasData).
    virtual const MeasDataType& currentSweep() const = 0;
    // The low and high end of the cartesian chart's frequency axis.
    virtual Extended shownLow() const = 0;
    virtual Extended shownHigh() const = 0;
    // Puts the record into MeasData and shows it as a live sweep is shown.
    virtual void recall(const MeasDataType& record) = 0;
    // Clears the cartesian chart, the Smith chart and MeasData.
    virtual void clearDisplay() = 0;
    // The curve menu's ticks (what a record read from a file shows when recalled).
    virtual MemoryCurves curves() const = 0;
};

class TfrmMemories : public QWidget {
    Q_OBJECT
public:
    TfrmMemories(MemoriesHost& host, Messages& messages, FileDialogs& dialogs, QString exportFolder,
                 QWidget* parent = nullptr);

    const MemorySlots& memories() const { return m_slots; }

    QToolButton* storeButton(int slot) const { return m_store[slot]; }
    QToolButton* clearButton(int slot) const { return m_clear[slot]; }
    QToolButton* recallButton(int slot) const { return m_recall[slot]; }
    QFrame* indicator(int slot) const { return m_indicator[slot]; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* infoLabel() const { return m_info; }
    // The memory whose square is lit, -1 for none.
    int shownSlot() const;

    // ---- Handlers (slot 0 ... 4 for M1 ... M5) ----
    void storeClick(int slot);
    void clearClick(int slot);
    void recallClick(int slot);
    void loadTouchstoneClick();
    // OnShow: every memory emptied. OnClose: see above.
    void FormShow();
    void FormClose();
    // A sweep starts: all five squares go out; the memories keep their sweeps.
    void hideIndicators();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSlotState(int slot);
    void light(int slot);

    MemoriesHost& m_host;
    Messages& m_messages;
    FileDialogs& m_dialogs;
    QString m_exportFolder;
    MemorySlots m_slots;
    std::array<QToolButton*, kMemorySlots> m_store{};
    std::array<QToolButton*, kMemorySlots> m_clear{};
    std::array<QToolButton*, kMemorySlots> m_recall{};
    std::array<QFrame*, kMemorySlots> m_indicator{};
    std::array<QString, kMemorySlots> m_content;  // what each memory holds, for its recall button's hint
    QPushButton* m_load = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_info = nullptr;
};

inline const QString kMemoriesFull =
    QStringLiteral("All five memories hold a sweep: clear one to load a file into it.");

}  // namespace corvane
