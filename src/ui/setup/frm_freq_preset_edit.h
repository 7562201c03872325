#pragma once

// The preset window (frmFreqPresetEdit): 24 named ranges in four grids, read from section
// "Preset scan" of the settings file every time the window is shown.
//   edit mode   ("Edit preset frequencies"): cells can be changed; "&Save" writes all 48 keys.
//   choose mode ("Preset frequencies"): rows are selected; a double-click makes the range from the
//               first selected row's start to the last selected row's end the sweep range.
// Not modal; "&Close" closes without saving.

#include <QSet>
#include <QWidget>
#include <array>
#include <functional>

#include "setup/freq_presets.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace corvane {

class Messages;
class Session;

class TfrmFreqPresetEdit : public QWidget {
    Q_OBJECT

public:
    TfrmFreqPresetEdit(Session& session, Messages& messages, QString iniPath, QWidget* parent = nullptr);

    // The cartesian chart's frequency axis, set when a range is chosen (may be left empty).
    void setFrequencyAxisSetter(std::function<void(Extended low, Extended high)> setter) {
        m_setFrequencyAxis = std::move(setter);
    }

    // "&Edit Preset frequencies", tbEdtPreset: edit mode. "&Preset frequency ranges", "Enter preset
    // frequency", the "S" key: choose mode.
    void openForEdit();
    void openForChoose();
    bool isChooseMode() const;

    // Double-click on a grid (on `row`, -1 when not known): choose mode only. The range runs from the
    // first to the last selected row; a double-click inside a block of selected rows takes the block.
    void gridDoubleClick(QTableWidget* grid, int row = -1);
    // "&Save": edit mode only. Refuses (with a message, nothing written) a cell that is not a number or
    // a row whose end is not above its start.
    bool btnSaveClick();

    QTableWidget* grid(int index) const { return m_grids.at(index); }
    const PresetRanges& ranges() const { return m_ranges; }

signals:
    void rangeChosen();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadAndFill();
    void applyMode();
    int gridIndexOf(const QTableWidget* grid) const;
    // The first and last selected rows of a grid; false when none is selected.
    static bool selectedRows(const QTableWidget* grid, int* first, int* last);

    // The selected block of rows as it was before the last single click (or the first click of a
    // double-click) on a grid.
    struct RowBlock {
        int grid = -1;
        int first = 0;
        int last = -1;
    };
    RowBlock m_blockBeforeClick;
    quint64 m_lastPressTime = 0;

    Session& m_session;
    Messages& m_messages;
    QString m_iniPath;
    std::function<void(Extended, Extended)> m_setFrequencyAxis;
    PresetRanges m_ranges;
    QSet<QString> m_reported;  // refused stored values already reported in this run
    std::array<QTableWidget*, 4> m_grids{};
    QCheckBox* m_cbReadOnly = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane
