#pragma once

// TfrmSSTLM, "Series-Section Transmission Line Impedance Matching": the main line Z0 and the matching
// section Z1 with their velocity factors, the load R + jX and the frequency; "Calculate" gives the
// lengths L1 (main line from the load to the section) and L2 (the section) of both solutions, or the
// reason there is none. Any change of an input clears the lengths. The charts' double-click and the
// Smith cursor's menu open it with a read-out's values (openWith); closing it tells its opener
// (closed), which removes the marker drawn for the calculation.

#include <QWidget>
#include <optional>

#include "tools/series_section_match.h"

class QLabel;
class QLineEdit;

namespace corvane {

class Messages;

class TfrmSSTLM : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSSTLM(Messages& messages, QWidget* parent = nullptr);

    // Fills frequency (MHz), load resistance and reactance (ohms), a value not given leaving its
    // field empty, clears the lengths and shows the window (modeless).
    void openWith(std::optional<double> fMHz, std::optional<double> rLoad, std::optional<double> xLoad);

    // "Calculate".
    void btnCalcClick();

    QLineEdit* input(const QString& name) const;  // "nioZ0", "nioVF1", ..., "nioFreq"
    QLabel* result(const QString& name) const;    // "nlL1", "nlL2", "nlL1b", "nlL2b"
    // The solutions shown (nothing before a calculation, after a change, or when there is none).
    const std::optional<SeriesSectionMatch>& lastMatch() const { return m_match; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* addInput(const QString& name, const QString& text);
    void clearResults();
    void showResults();

    Messages& m_messages;
    QLineEdit* m_nioZ0 = nullptr;
    QLineEdit* m_nioVF1 = nullptr;
    QLineEdit* m_nioZ1 = nullptr;
    QLineEdit* m_nioVF2 = nullptr;
    QLineEdit* m_nioRL = nullptr;
    QLineEdit* m_nioXL = nullptr;
    QLineEdit* m_nioFreq = nullptr;
    QLabel* m_nlL1 = nullptr;
    QLabel* m_nlL2 = nullptr;
    QLabel* m_nlL1b = nullptr;
    QLabel* m_nlL2b = nullptr;
    std::optional<SeriesSectionMatch> m_match;
    bool m_filling = false;
};

}  // namespace corvane
