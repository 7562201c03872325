#pragma once

// TfrmXtal, "Xtal motional parameters": the five guided steps of a crystal measurement with their
// results (Rm, Cm, Lm, fs, Q, fa, C0), the intermediate values under "Debugging info", the table of
// measured crystals with "Save stored", and the pulling and trim-sensitivity charts of the last
// crystal. A tool window that stays on top, opened modeless from the Tools menu; what the steps do
// is XtalProcedure's, this window shows it.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "tools/xtal_procedure.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace corvane {

class FileDialogs;
class TfrmPulling;
class TfrmTS;

inline const QString kXtalFileSaved = QStringLiteral("File saved to Export folder");

class TfrmXtal : public QWidget {
    Q_OBJECT
public:
    // The steps' sweeps and chart go through `sweeps`; exportFolder: where "Save stored" starts, its
    // dialog through `dialogs`.
    TfrmXtal(Session& session, Messages& messages, FileDialogs& dialogs, XtalSweeps& sweeps, QString exportFolder,
             QWidget* parent = nullptr);
    ~TfrmXtal() override;

    // The charts "Trim sens" and "Pulling range" show.
    void setCurveWindows(TfrmPulling* pulling, TfrmTS* ts);

    // "Xtal motional parameters": a window not on screen opens afresh (FormShow), one already open
    // comes to the front as it is; centred on the main window.
    void open();
    // Steps 2 ... 5 disabled, step 1 enabled, the table only its header, "Ref #" 1, results 0.
    void FormShow();

    // The buttons.
    void btnS1Click();
    void btnS2Click();
    void btnS3Click();
    void btnS4Click();
    void btnS5Click();
    void btnTSClick();
    void btnPullClick();
    void btnSaveXMPClick();
    void numLabXtalRsDblClick();

    const XtalProcedure& procedure() const { return *m_procedure; }
    QPushButton* stepButton(int step) const;  // 1 ... 5
    QSpinBox* numSampleNo() const { return m_numSampleNo; }
    QPlainTextEdit* memXtalMP() const { return m_memXtalMP; }
    QPlainTextEdit* memo1() const { return m_memo1; }
    // A result or debugging field by its name ("numLabRm", "nlFreq", "nlXtal1", ...).
    QLabel* field(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A read-only number field showing value() with `decimals` decimals.
    QLabel* addField(const QString& name, int decimals, std::function<double()> value);
    void refresh();

    std::unique_ptr<XtalProcedure> m_procedure;
    Messages& m_messages;
    QString m_exportFolder;
    FileDialogs& m_dialogs;
    TfrmPulling* m_pulling = nullptr;
    TfrmTS* m_ts = nullptr;

    std::array<QPushButton*, 5> m_steps{};
    QSpinBox* m_numSampleNo = nullptr;
    QPlainTextEdit* m_memXtalMP = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QLabel* m_diffUnit = nullptr;
    struct Field {
        QLabel* label;
        int decimals;
        std::function<double()> value;
    };
    std::vector<Field> m_fields;
};

}  // namespace corvane
