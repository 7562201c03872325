#pragma once

// "Corvane - current configuration" (frmCurrConf): read-only values of the active calibration sets,
// the sweep and the instrument link (see currentConfiguration), taken afresh at every show.

#include <QDialog>
#include <functional>

#include "link/current_config.h"

class QVBoxLayout;

namespace corvane {

class Session;

class TfrmCurrConf : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCurrConf(Session& session, QWidget* parent = nullptr);

    // The link values (the port) at the moment of showing.
    void setLinkProvider(std::function<LinkConfig()> provider) { m_link = std::move(provider); }
    // Shows the values as they are now.
    void refresh();
    // The shown value of a caption in a group ("" when there is none).
    QString shownValue(const QString& group, const QString& caption) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    std::function<LinkConfig()> m_link;
    QList<ConfigGroup> m_shown;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

}  // namespace corvane
