// The status-bar field: as wide as its text, steady while a read-out moves, back to its base width
// when emptied, and elided with the whole text as tooltip when it gets less room than its text.

#include "ui/display/elided_label.h"

#include <QHBoxLayout>
#include <QtTest>

using namespace corvane;

class ElidedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void widthFollowsTheWidestTextUntilEmptied() {
        ElidedLabel label;
        label.setBaseWidth(24);
        QCOMPARE(label.sizeHint().width(), 24);
        label.setText(QStringLiteral("199.760000MHz"));
        const int wide = label.sizeHint().width();
        QVERIFY(wide > label.fontMetrics().horizontalAdvance(label.text()));
        label.setText(QStringLiteral("1.0MHz"));
        QCOMPARE(label.sizeHint().width(), wide);  // a moving read-out does not make its neighbours jump
        label.setText(QString());
        QCOMPARE(label.sizeHint().width(), 24);
        label.setText(QStringLiteral("1.0MHz"));
        QVERIFY(label.sizeHint().width() < wide);
    }

    void aFieldGivenLessThanItsTextIsElidedWithTheWholeTextAsTooltip() {
        QWidget bar;
        auto* row = new QHBoxLayout(&bar);
        auto* label = new ElidedLabel(&bar);
        row->addWidget(label);
        label->setHint(QStringLiteral("the set in use"));
        label->setText(QStringLiteral("Calibration: not saved"));
        bar.resize(label->sizeHint().width() + 40, 30);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.grab();
        QVERIFY(!label->isElided());
        QCOMPARE(label->toolTip(), QStringLiteral("the set in use"));

        label->setFixedWidth(label->sizeHint().width() / 2);
        bar.grab();
        QVERIFY(label->isElided());
        QCOMPARE(label->toolTip(), QStringLiteral("Calibration: not saved"));
        QCOMPARE(label->text(), QStringLiteral("Calibration: not saved"));  // what readers of the panel get
    }
};

QTEST_MAIN(ElidedLabelTest)
#include "elided_label_test.moc"
