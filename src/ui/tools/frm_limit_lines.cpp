/*
 * Edits limit segments as text, one list of rows per curve, and turns them into checked numbers
 * when they are saved or applied. For the curve on screen the table widget holds the newest text,
 * and its list in m_rows catches up when storeShownRows runs. Code that switches curves or merges
 * a file must therefore store first and refill the table afterwards. Checking works on a copy, so
 * a refused entry leaves the edits as typed.
 */
#include "ui/tools/frm_limit_lines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/file_dialogs.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "display/chart_readout.h"

namespace corvane {

namespace {

const QString kFileFilter = QStringLiteral("Limit files(*.txt *.csv)");
const QString kAllFiles = QStringLiteral("All files(*.*)");
// The order matches the four fields of a Row, and editedTables uses the same index to name a
// column in its messages.
constexpr const char* kColumns[] = {"Start MHz", "Stop MHz", "Upper", "Lower"};

// Trims zeros from a text with up to six decimals: with 3 decimals wanted, "14.500000" becomes
// "14.500", while "0.123456" stays whole. With 0 wanted, "10.000000" shrinks to "10." and then
// loses the bare decimal mark too.
QString numberText(double v, int decimals) {
    // As many decimals as the value needs, at least the curve's own.
    QString text = chart::formatFixed(v, 6, QLocale());
    const QChar point = QLocale().decimalPoint().at(0);
    // Without a decimal mark the trailing zeros belong to the whole number; with 0 decimals the
    // loop would cut "100" down to "1".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(point) - 1 > decimals) text.chop(1);
        if (text.endsWith(point)) text.chop(1);
    }
    return text;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TfrmLimitLines::TfrmLimitLines(Messages& messages, FileDialogs* dialogs, QString folder, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_messages(messages), m_dialogs(dialogs), m_folder(std::move(folder)) {
    setObjectName(QStringLiteral("frmLimitLines"));
    setWindowTitle(QStringLiteral("Limit lines"));

    m_cbCurve = new QComboBox(this);
    m_cbCurve->setObjectName(QStringLiteral("cbCurve"));
    // Items are added in curve order, so the combo box index is also the index into m_rows and
    // limitCurve().
    for (int c = 0; c < kLimitCurveCount; ++c) m_cbCurve->addItem(QString::fromLatin1(limitCurve(c).caption));
    m_lblUnit = new QLabel(this);
    m_lblUnit->setObjectName(QStringLiteral("lblUnit"));
    m_cbTest = new QCheckBox(QStringLiteral("Test the limits after each sweep"), this);
    m_cbTest->setObjectName(QStringLiteral("cbTestLimits"));

    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("tblSegments"));
    QStringList headers;
    for (const char* c : kColumns) headers << QString::fromLatin1(c);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMinimumHeight(140);

    auto* btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("&Add segment"), this);
    auto* btnRemove = makeButton(QStringLiteral("btnRemove"), QStringLiteral("&Remove segment"), this);
    auto* btnLoad = makeButton(QStringLiteral("btnLoad"), QStringLiteral("Load &file..."), this);
    auto* btnSave = makeButton(QStringLiteral("btnSave"), QStringLiteral("&Save file..."), this);
    auto* btnApply = makeButton(QStringLiteral("btnApply"), QStringLiteral("A&pply"), this);
    btnApply->setToolTip(QStringLiteral("Store the limits, draw them and test the sweeps against them"));
    auto* btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("&Close"), this);
    // Without a dialog provider there is no way to ask for a file, so both file buttons are
    // hidden; their handlers test the pointer as well.
    btnLoad->setVisible(m_dialogs != nullptr);
    btnSave->setVisible(m_dialogs != nullptr);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Curve"), this));
    top->addWidget(m_cbCurve);
    top->addWidget(m_lblUnit);
    top->addStretch(1);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(btnAdd);
    rowButtons->addWidget(btnRemove);
    rowButtons->addStretch(1);
    rowButtons->addWidget(btnLoad);
    rowButtons->addWidget(btnSave);
    auto* hint = new QLabel(
        QStringLiteral("Each segment holds its limits flat from its start to its stop frequency. An empty Upper or "
                       "Lower field sets no limit on that side."),
        this);
    hint->setWordWrap(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_cbTest);
    bottom->addStretch(1);
    bottom->addWidget(btnApply);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(hint);
    layout->addLayout(bottom);

    // Connected after the combo box was filled: adding the first item already changes the current
    // index, which would call showCurve before the table exists.
    connect(m_cbCurve, &QComboBox::currentIndexChanged, this, [this](int curve) { showCurve(curve); });
    connect(btnAdd, &QPushButton::clicked, this, &TfrmLimitLines::btnAddClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmLimitLines::btnRemoveClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmLimitLines::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmLimitLines::btnSaveClick);
    connect(btnApply, &QPushButton::clicked, this, &TfrmLimitLines::btnApplyClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    fillTable();
    resize(520, 360);
}

int TfrmLimitLines::currentCurve() const { return m_shown; }

// Copies the table into the list of the curve m_shown names, so it must run before m_shown
// changes. Blank rows are kept, and a cell without an item counts as empty text.
void TfrmLimitLines::storeShownRows() {
    std::vector<Row>& rows = m_rows[static_cast<size_t>(m_shown)];
    rows.clear();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        Row row;
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* item = m_table->item(r, c);
            row[static_cast<size_t>(c)] = item ? item->text().trimmed() : QString();
        }
        rows.push_back(row);
    }
}

// Rebuilds the table from m_rows and discards what it held, so edits that should survive have to
// be stored first.
void TfrmLimitLines::fillTable() {
    m_table->setRowCount(0);
    for (const Row& row : m_rows[static_cast<size_t>(m_shown)]) addRow(row);
    const LimitCurveInfo& info = limitCurve(m_shown);
    // The unit is tested by its first character: an empty one clears the label, and a null pointer
    // is not allowed here.
    m_lblUnit->setText(*info.unit ? QStringLiteral("values in %1").arg(QLatin1String(info.unit)) : QString());
}

// Puts an item in each of the four cells, even for empty text; btnAddClick relies on that when it
// opens the editor on the new row.
void TfrmLimitLines::addRow(const Row& row) {
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(row[static_cast<size_t>(c)]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(r, c, item);
    }
}

// Reached from the combo box and from open(). An index outside the table of curves is ignored,
// such as the -1 a combo box reports when nothing is selected.
void TfrmLimitLines::showCurve(int curve) {
    if (curve < 0 || curve >= kLimitCurveCount) return;
    if (curve != m_shown) {
        // Storing has to come before the switch, or the old curve's rows would be written under
        // the new one.
        storeShownRows();
        m_shown = curve;
    }
    if (m_cbCurve->currentIndex() != curve) {
        // Moving the combo box would signal a change and enter this method again. When the combo
        // box started the change, its index already matches and this step is skipped.
        const QSignalBlocker block(m_cbCurve);
        m_cbCurve->setCurrentIndex(curve);
    }
    fillTable();
}

// Replaces the rows of all curves, emptying those without segments in the given tables. A limit
// that is not set becomes an empty field rather than a zero. Frequencies show at least 3 decimals,
// values at least as many as their curve asks for.
void TfrmLimitLines::loadRows(const LimitTables& tables) {
    for (int c = 0; c < kLimitCurveCount; ++c) {
        std::vector<Row>& rows = m_rows[static_cast<size_t>(c)];
        rows.clear();
        const int decimals = limitCurve(c).decimals;
        for (const LimitSegment& s : tables.segments[static_cast<size_t>(c)])
            rows.push_back({numberText(s.startMHz, 3), numberText(s.stopMHz, 3),
                            s.upper ? numberText(*s.upper, decimals) : QString(),
                            s.lower ? numberText(*s.lower, decimals) : QString()});
    }
    fillTable();
}

// The tick is set here and not in loadRows, so loading a file leaves the test setting as the user
// has it.
void TfrmLimitLines::setTables(const LimitTables& tables) {
    m_cbTest->setChecked(tables.test);
    loadRows(tables);
}

// Returns the checked tables of all curves, or a failure for the first bad row in curve order.
// Curves that are not on screen are checked too, so a message may concern rows the user has to
// switch to.
Result<LimitTables> TfrmLimitLines::editedTables() const {
    // The rows on screen count as they stand, without storing them (a const look at the edits).
    std::array<std::vector<Row>, kLimitCurveCount> rows = m_rows;
    std::vector<Row>& shown = rows[static_cast<size_t>(m_shown)];
    shown.clear();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        Row row;
        for (int c = 0; c < 4; ++c)
            row[static_cast<size_t>(c)] = m_table->item(r, c) ? m_table->item(r, c)->text().trimmed() : QString();
        shown.push_back(row);
    }

    LimitTables tables;
    tables.test = m_cbTest->isChecked();
    for (int curve = 0; curve < kLimitCurveCount; ++curve) {
        const QString name = QString::fromLatin1(limitCurve(curve).caption);
        int number = 0;
        for (const Row& row : rows[static_cast<size_t>(curve)]) {
            // Counted before blank rows are skipped, so the number matches the row in the table:
            // with row 1 blank, an error in the next row is reported as segment 2.
            ++number;
            if (std::all_of(row.begin(), row.end(), [](const QString& t) { return t.isEmpty(); })) continue;
            const auto refuse = [&](const QString& why) {
                return Result<LimitTables>::failure(
                    QStringLiteral("%1, segment %2: %3").arg(name).arg(number).arg(why));
            };
            // Optional values keep an empty field apart from a typed 0: an empty Upper means no
            // limit, while 0 is a limit at zero.
            std::array<std::optional<double>, 4> values;
            for (int c = 0; c < 4; ++c) {
                const QString& text = row[static_cast<size_t>(c)];
                if (text.isEmpty()) continue;
                Extended v = 0;
                if (!parseLocaleReal(text, &v))
                    return refuse(
                        QStringLiteral("\"%1\" in %2 is not a number.").arg(text, QLatin1String(kColumns[c])));
                values[static_cast<size_t>(c)] = static_cast<double>(v);
            }
            if (!values[0] || !values[1]) return refuse(QStringLiteral("a segment needs its start and stop."));
            LimitSegment s;
            s.startMHz = *values[0];
            s.stopMHz = *values[1];
            s.upper = values[2];
            s.lower = values[3];
            // checkSegment answers with the reason for refusing, and an empty text means the
            // segment is accepted.
            if (const QString problem = checkSegment(curve, s); !problem.isEmpty()) return refuse(problem);
            std::vector<LimitSegment>& list = tables.segments[static_cast<size_t>(curve)];
            // Tested before adding, so a list can reach kMaxLimitSegments but not pass it. Blank
            // rows were skipped above and do not count.
            if (static_cast<int>(list.size()) >= kMaxLimitSegments)
                return refuse(QStringLiteral("a curve has at most %1 segments.").arg(kMaxLimitSegments));
            list.push_back(s);
        }
    }
    return tables;
}

// Looks for the first curve of the wanted kind that has stored rows. A window that is already
// visible keeps its curve and just comes to the front.
void TfrmLimitLines::open(bool reflection) {
    int first = -1;
    for (int c = 0; c < kLimitCurveCount && first < 0; ++c)
        if (limitCurve(c).reflection == reflection && !m_rows[static_cast<size_t>(c)].empty()) first = c;
    // The fallbacks 0 and 7 are positions in the curve table and have to follow it if its order
    // changes.
    if (first < 0) first = reflection ? 0 : 7;
    if (!isVisible()) showCurve(first);
    show();
    raise();
    activateWindow();
}

// The limit here counts table rows, blank ones included, which is stricter than the count in
// editedTables.
void TfrmLimitLines::btnAddClick() {
    if (m_table->rowCount() >= kMaxLimitSegments) {
        m_messages.show(QStringLiteral("A curve has at most %1 segments.").arg(kMaxLimitSegments),
                        MessageKind::Warning);
        return;
    }
    // A new segment continues where the last one stops.
    Row row;
    if (const int last = m_table->rowCount() - 1; last >= 0 && m_table->item(last, 1))
        row[0] = m_table->item(last, 1)->text();
    addRow(row);
    // The cursor goes to the first field still to be typed: after a row that stops at 30, the new
    // row starts at 30 and editing begins in the Stop column; without a start it begins in the
    // Start column.
    m_table->setCurrentCell(m_table->rowCount() - 1, row[0].isEmpty() ? 0 : 1);
    m_table->editItem(m_table->currentItem());
}

// The current row is -1 when no cell is current. Only the table changes here, which is enough for
// editedTables because it reads the shown curve from there.
void TfrmLimitLines::btnRemoveClick() {
    const int r = m_table->currentRow();
    if (r >= 0) m_table->removeRow(r);
}

void TfrmLimitLines::btnLoadClick() {
    if (!m_dialogs) return;
    FileDialogRequest request;
    request.title = QStringLiteral("Load limit lines");
    request.folder = m_folder;
    request.filters = {kFileFilter, kAllFiles};
    const std::optional<QString> path = m_dialogs->getOpenFileName(request);
    if (!path) return;
    // The file is read before any row is touched, so a failed read leaves the edits as they were.
    const Result<LimitTables> read = readLimitFile(*path);
    if (!read) {
        m_messages.show(read.error(), MessageKind::Error);
        return;
    }
    // The file's tables replace those of its curves; the others stay as edited.
    storeShownRows();
    // loadRows overwrites all curves, so the edits are copied first and put back for curves the
    // file has no segments for. If the file covers curve 2 alone, the others return from this
    // copy.
    const std::array<std::vector<Row>, kLimitCurveCount> kept = m_rows;
    loadRows(*read);
    for (int c = 0; c < kLimitCurveCount; ++c)
        if (read->segments[static_cast<size_t>(c)].empty())
            m_rows[static_cast<size_t>(c)] = kept[static_cast<size_t>(c)];
    // loadRows has already filled the table, perhaps as empty; this second fill shows the rows
    // that were put back.
    fillTable();
}

void TfrmLimitLines::btnSaveClick() {
    if (!m_dialogs) return;
    // The rows are checked before the dialog opens, so nobody picks a name for tables that would
    // be refused. Saving does not apply them.
    const Result<LimitTables> tables = editedTables();
    if (!tables) {
        m_messages.show(tables.error(), MessageKind::Warning);
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Save limit lines");
    request.folder = m_folder;
    request.fileName = QStringLiteral("limits.txt");
    request.defaultSuffix = QStringLiteral("txt");
    request.filters = {kFileFilter, kAllFiles};
    const std::optional<QString> path = m_dialogs->getSaveFileName(request);
    if (!path) return;
    if (const Status saved = writeLimitFile(*path, *tables); !saved) m_messages.show(saved.error(), MessageKind::Error);
}

// Hands over all curves or none. True means that the tables passed the checks and the signal was
// sent.
bool TfrmLimitLines::btnApplyClick() {
    const Result<LimitTables> tables = editedTables();
    if (!tables) {
        m_messages.show(tables.error() + QStringLiteral(" Nothing was applied."), MessageKind::Warning);
        return false;
    }
    emit applied(*tables);
    return true;
}

}  // namespace corvane
