/*
 * Builds the five marker pages and fills their fields by object name. makeGroup names each value
 * label from a prefix and a field key, such as M3_f or D2_TL; setValue and setDelta find the label
 * by that name and format the number with the field's decimals. showPage keeps the stack and the
 * buttons in step, for clicks and for callers alike.
 */
#include "ui/display/marker_pages_widget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "display/chart_readout.h"

namespace corvane {

MarkerPages::MarkerPages(std::vector<MarkerField> fields, QWidget* parent)
    : QWidget(parent), m_fields(std::move(fields)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int page = 1; page <= kPages; ++page) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("tbS%1").arg(page));
        b->setText(QStringLiteral("%1/%2").arg(2 * page - 1).arg(2 * page));
        b->setToolTip(QStringLiteral("Show corresponding markerset"));
        b->setCheckable(true);
        // The page number doubles as the button's id, which idClicked passes straight to showPage.
        group->addButton(b, page);
        buttons->addWidget(b);
        m_buttons.push_back(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_stack = new QStackedWidget(this);
    for (int page = 1; page <= kPages; ++page) {
        auto* w = new QWidget(m_stack);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        // Page 3, for example, holds markers 5 and 6 and the difference of pair 3, with the
        // prefixes M5, M6 and D3.
        const int first = 2 * page - 1, second = 2 * page;
        row->addWidget(makeGroup(QStringLiteral("Marker set %1").arg(first), QStringLiteral("M%1").arg(first), w));
        row->addWidget(makeGroup(QStringLiteral("Marker set %1").arg(second), QStringLiteral("M%1").arg(second), w));
        row->addWidget(makeGroup(QStringLiteral("Delta Set %1 - Set %2").arg(second).arg(first),
                                 QStringLiteral("D%1").arg(page), w));
        m_stack->addWidget(w);
    }
    layout->addWidget(m_stack, 1);
    connect(group, &QButtonGroup::idClicked, this, &MarkerPages::showPage);
    // Has to follow the two loops, since it needs the filled stack and the buttons. It also checks
    // the first button; none is checked until then.
    showPage(1);
}

QWidget* MarkerPages::makeGroup(const QString& title, const QString& prefix, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("gb") + prefix);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(1);
    int row = 0;
    for (const MarkerField& f : m_fields) {
        grid->addWidget(new QLabel(f.caption, box), row, 0);
        // Shows zero with the field's decimals until the first value arrives.
        auto* value = new QLabel(chart::formatFixed(0, f.decimals), box);
        value->setObjectName(prefix + QLatin1Char('_') + f.key);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, row, 1);
        grid->addWidget(new QLabel(f.unit, box), row, 2);
        ++row;
    }
    return box;
}

// An unknown key or a marker number without a label matches nothing, and the display stays as it
// is.
void MarkerPages::setValue(int marker, const QString& key, double value) {
    for (const MarkerField& f : m_fields)
        if (f.key == key)
            if (QLabel* l = valueField(marker, key)) l->setText(chart::formatFixed(value, f.decimals));
}

void MarkerPages::setDelta(int pair, const QString& key, double value) {
    for (const MarkerField& f : m_fields)
        if (f.key == key)
            if (QLabel* l = deltaField(pair, key)) l->setText(chart::formatFixed(value, f.decimals));
}

QLabel* MarkerPages::valueField(int marker, const QString& key) const {
    // findChild searches the whole tree below this widget, so labels on pages not currently shown
    // are found and updated too.
    return findChild<QLabel*>(QStringLiteral("M%1_").arg(marker) + key);
}

QLabel* MarkerPages::deltaField(int pair, const QString& key) const {
    return findChild<QLabel*>(QStringLiteral("D%1_").arg(pair) + key);
}

QToolButton* MarkerPages::pageButton(int page) const {
    // Buttons are stored from index 0, so page 1 is entry 0; a number outside 1 ... kPages gives
    // nullptr instead of reading past the vector.
    return page >= 1 && page <= kPages ? m_buttons[static_cast<size_t>(page - 1)] : nullptr;
}

int MarkerPages::currentPage() const { return m_stack->currentIndex() + 1; }

void MarkerPages::showPage(int page) {
    if (page < 1 || page > kPages) return;
    m_stack->setCurrentIndex(page - 1);
    // Needed when the call does not come from a click. The exclusive group releases the previous
    // button, and setChecked() does not emit idClicked, so showPage is not called again.
    m_buttons[static_cast<size_t>(page - 1)]->setChecked(true);
}

}  // namespace corvane
