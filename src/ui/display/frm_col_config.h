#pragma once

// "Color configurations" (frmColConfig): one button and one swatch per chart colour, a list of named
// colours ("Select color" until one is picked), "Default colors", "&Save" and "&Close". Clicking an
// item's button or its swatch paints the swatch with the colour named in the list; while the list
// names no colour the swatch takes the last colour that was named, which is the window's face colour
// until a name has matched once.
//
// The window works on the session's colour globals: on show the swatches take them, "Default
// colors" sets the globals and the swatches to the built-in colours at once, "&Save" copies the
// swatches into the globals and closes with the result Accepted (the caller then stores and applies
// them), "&Close" closes with Rejected.

#include <QDialog>
#include <array>

#include "display/colour_settings.h"

class QComboBox;
class QFrame;
class QPushButton;

namespace corvane {

class Session;

class TfrmColConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmColConfig(Session& session, QWidget* parent = nullptr);

    // The colours the swatches show now.
    ChartColours swatchColours() const;
    QPushButton* button(ChartColour id) const { return m_buttons[static_cast<size_t>(id)]; }
    QFrame* swatch(ChartColour id) const { return m_swatches[static_cast<size_t>(id)]; }
    QComboBox* colourList() const { return m_list; }
    QPushButton* btnDefaultColors() const { return m_btnDefault; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnClose() const { return m_btnClose; }

    // An item's button or swatch clicked.
    void itemClicked(ChartColour id);
    void btnDefaultColorsClick();
    void btnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintSwatch(ChartColour id, int colourRef);

    Session& m_session;
    std::array<QPushButton*, kChartColourCount> m_buttons{};
    std::array<QFrame*, kChartColourCount> m_swatches{};
    std::array<int, kChartColourCount> m_swatchValues{};
    int m_colSel = 0;  // the hidden selection panel's colour
    QComboBox* m_list = nullptr;
    QPushButton* m_btnDefault = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane
