#pragma once

// TfrmTune, "Antenna tune": a resizable tool window with the minimum SWR of the last reflection sweep
// (nlMinSWR) and its frequency (nlFreq) in large figures, and "Indicate with colors" (cbColorInd),
// which colours the minimum's background by how good it is. While the window is shown the session's
// MinSWR flag is set, so the end of every reflection sweep searches the minimum and hands it to
// showMinimum(). The figures grow with the window's width (tuneLayout).

#include <QWidget>
#include <optional>

#include "display/min_swr.h"

class QCheckBox;

namespace corvane {

class NumLabel;
class Session;

class TfrmTune : public QWidget {
    Q_OBJECT
public:
    TfrmTune(Session& session, QWidget* parent = nullptr);

    NumLabel* nlMinSWR() const { return m_nlMinSWR; }
    NumLabel* nlFreq() const { return m_nlFreq; }
    QCheckBox* cbColorInd() const { return m_cbColorInd; }

    // The result of a search: the figures, and the colour when "Indicate with colors" is ticked.
    void showMinimum(const MinSwrResult& result);
    // The font size of the figures, from the last resize.
    int fontSize() const { return m_fontSize; }

    void FormResize();

signals:
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cbColorIndClick();
    void centreOnOwner();

    Session& m_session;
    NumLabel* m_nlMinSWR = nullptr;
    NumLabel* m_nlFreq = nullptr;
    QCheckBox* m_cbColorInd = nullptr;
    std::optional<double> m_lastMinimum;
    std::optional<chart::ColorRef> m_shownColour;
    int m_fontSize = 0;
};

}  // namespace corvane
