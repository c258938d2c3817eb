// The chart's data side: series points, the value format, colours and the summary text.
#include "TBarSeries.h"
#include "TChart.h"
#include "TColor.h"
#include "ValueFormat.h"

#include <QLineEdit>
#include <QPalette>
#include <QtTest>

namespace {

// Counts the paints the chart really gets, to tell a scheduled repaint from an immediate one.
class PaintCountingChart : public TChart
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        TChart::paintEvent(event);
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data only fills the table for the
// slot it is named after, which then runs once per row and fetches the columns by name.
class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    void addYAppendsAtNextPosition();
    void clearStartsAgainAtZero();
    void changesRepaintLater();
    void seriesList();
    void notReachedByTab();
    void valueFormat_data();
    void valueFormat();
    void colourConversion_data();
    void colourConversion();
    void summary_data();
    void summary();
};

// AddY returns the new point's index, and that index is also its X position. The three points
// differ in what they bring: a colour only, a label without a colour, and a colour with a
// fractional value.
void TestChartModel::addYAppendsAtNextPosition()
{
    TChart chart;
    TBarSeries* series = chart.AddSeries();
    QCOMPARE(series->AddY(70, QString(), colour::clBlue), 0);
    QCOMPARE(series->AddY(50, QStringLiteral("b"), colour::clTeeColor), 1);
    QCOMPARE(series->AddY(20.5, QString(), 0x00FF00), 2);

    QCOMPARE(series->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(series->XValue(i), double(i));
    }
    QCOMPARE(series->YValue(0), 70.0);
    QCOMPARE(series->YValue(2), 20.5);
    QCOMPARE(series->Label(1), QStringLiteral("b"));
    QCOMPARE(series->ValueColor(0), colour::clBlue);
    // A point without a colour of its own follows the series colour, also when it changes.
    QCOMPARE(series->ValueColor(1), colour::clRed);
    series->SetSeriesColor(colour::clGray);
    QCOMPARE(series->ValueColor(1), colour::clGray);
    // QCOMPARE wants the same type on both sides, hence the TColor around the literal.
    QCOMPARE(series->ValueColor(2), TColor{0x00FF00});
    // The mark shows the label where there is one, else the formatted value.
    QCOMPARE(series->MarkText(0), QStringLiteral("70"));
    QCOMPARE(series->MarkText(1), QStringLiteral("b"));
    QCOMPARE(series->MarkText(2), QStringLiteral("20.5"));
}

void TestChartModel::clearStartsAgainAtZero()
{
    TChart chart;
    TBarSeries* series = chart.AddSeries();
    series->AddY(70, QString(), colour::clBlue);
    // The negative value pulls the minimum below anything added after Clear, so an extent that
    // survived the clearing would show up in the checks at the end.
    series->AddY(-5, QString(), colour::clBlue);
    series->Clear();
    QCOMPARE(series->Count(), 0);

    QCOMPARE(series->AddY(3, QString(), colour::clTeeColor), 0);
    QCOMPARE(series->XValue(0), 0.0);
    QCOMPARE(series->YValue(0), 3.0);
    QCOMPARE(series->ValueColor(0), colour::clRed);
    // The extent of the values starts afresh too: the cleared -5 no longer counts.
    QCOMPARE(series->MinYValue(), 3.0);
    // The cleared 70 would show here in the same way, as a maximum too high for the single point
    // 3.
    QCOMPARE(series->MaxYValue(), 3.0);
}

void TestChartModel::changesRepaintLater()
{
    PaintCountingChart chart;
    chart.resize(537, 250);
    TBarSeries* series = chart.AddSeries();
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    // Showing the window causes paints of its own. Waiting for the first one before resetting the
    // counter keeps it from being taken for an effect of the series changes.
    QVERIFY(QTest::qWaitFor([&chart] { return chart.paints > 0; }));
    chart.paints = 0;

    series->Clear();
    series->AddY(70, QString(), colour::clBlue);
    series->AddY(50, QString(), colour::clBlue);
    // No events have been processed since the reset, so a count above 0 here could only come from
    // a change that painted at once.
    QCOMPARE(chart.paints, 0);
    // qWaitFor runs the event loop, which lets the scheduled repaint arrive. The test asks for
    // more than 0 rather than 3, as Qt may merge several update requests into one paint.
    QVERIFY(QTest::qWaitFor([&chart] { return chart.paints > 0; }));
}

void TestChartModel::seriesList()
{
    TChart chart;
    QCOMPARE(chart.SeriesCount(), 0);
    QCOMPARE(chart.Series(0), nullptr);
    TBarSeries* first = chart.AddSeries();
    TBarSeries* second = chart.AddSeries();
    QCOMPARE(chart.SeriesCount(), 2);
    QCOMPARE(chart.Series(0), first);
    QCOMPARE(chart.Series(1), second);
    // An index just past the end and a negative one both give a null pointer, as does index 0 of
    // the empty chart above.
    QCOMPARE(chart.Series(2), nullptr);
    QCOMPARE(chart.Series(-1), nullptr);
}

void TestChartModel::notReachedByTab()
{
    QWidget window;
    // Qt's default tab order follows the order of creation, so the chart sits between the two
    // edits and would be the next stop if it accepted focus by Tab.
    auto* before = new QLineEdit(&window);
    auto* chart = new TChart(&window);
    auto* after = new QLineEdit(&window);
    window.show();
    // A widget has keyboard focus only while its window is active, so hasFocus would be false for
    // all three without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QVERIFY(!chart->hasFocus());
}

void TestChartModel::valueFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 70.0 << "70";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("grouped with decimal") << 1234.5 << "1,234.5";
    QTest::newRow("millions") << 1234567.0 << "1,234,567";
    QTest::newRow("exact thousand") << 1000.0 << "1,000";
    QTest::newRow("three digits ungrouped") << 999.0 << "999";
    QTest::newRow("three decimals") << 0.125 << "0.125";
    // Three decimals are kept: 1234.56 thousandths round to 1235.
    QTest::newRow("rounded to three decimals") << 1.23456 << "1.235";
    QTest::newRow("trailing zeros dropped") << 12.10 << "12.1";
    // Rounding has to come before grouping: 999.9996 has three whole digits, but becomes 1000 and
    // then needs a separator.
    QTest::newRow("rounds up into grouping") << 999.9996 << "1,000";
    QTest::newRow("below the last decimal") << 0.0004 << "0";
    // The value rounds to zero, and the minus sign must go with it: "0", not "-0".
    QTest::newRow("negative below the last decimal") << -0.0004 << "0";
    QTest::newRow("negative grouped") << -1234.0 << "-1,234";
    QTest::newRow("negative decimal") << -0.5 << "-0.5";
    // A double holds 1e15 exactly, being below 2^53, so every digit of the expected text is
    // certain.
    QTest::newRow("large") << 1e15 << "1,000,000,000,000,000";
}

void TestChartModel::valueFormat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value), text);
}

void TestChartModel::colourConversion_data()
{
    // Each role gets a colour found in no other row, so a system colour looked up under the wrong
    // role fails.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    palette.setColor(QPalette::Base, QColor(7, 8, 9));

    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("blue is the high byte") << palette << uint(0x00FF0000) << QColor(0, 0, 255);
    QTest::newRow("red is the low byte") << palette << uint(0x000000FF) << QColor(255, 0, 0);
    // Read from the high end: blue 0x80 is 128, green and red 0xFF are 255. Swapping red and blue
    // would give a pale cyan instead.
    QTest::newRow("pale yellow") << palette << uint(0x0080FFFF) << QColor(255, 255, 128);
    QTest::newRow("gray") << palette << uint(0x00808080) << QColor(128, 128, 128);
    QTest::newRow("button face") << palette << uint(colour::clBtnFace) << QColor(1, 2, 3);
    QTest::newRow("window text") << palette << uint(colour::clWindowText) << QColor(4, 5, 6);
    QTest::newRow("window") << palette << uint(colour::clWindow) << QColor(7, 8, 9);
    // The expected QColor() is an invalid colour, which does not compare equal to black.
    QTest::newRow("no colour of its own") << palette << uint(colour::clTeeColor) << QColor();
}

void TestChartModel::colourConversion()
{
    QFETCH(QPalette, palette);
    QFETCH(uint, value);
    QFETCH(QColor, expected);
    QCOMPARE(ColorToQColor(value, palette), expected);
}

void TestChartModel::summary_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QList<double>{} << "0 bars";
    QTest::newRow("one") << QList<double>{70} << "1 bar: 70";
    QTest::newRow("three") << QList<double>{70, 50, 20} << "3 bars: 70, 50, 20";
    // The comma inside 1,234.5 groups digits, while the separator between values is a comma and a
    // space.
    QTest::newRow("formatted") << QList<double>{1234.5, -0.25} << "2 bars: 1,234.5, -0.25";
    // Parentheses give 25 copies of 1.0; braces would make a list of the two values 25 and 1.
    QList<double> many(25, 1.0);
    QString manyText = QStringLiteral("25 bars: 1");
    // The text already holds the first value, so 19 more make the 20 that are listed. The ellipsis
    // stands for the other five, while the leading count still says 25.
    for (int i = 1; i < 20; ++i) {
        manyText += QStringLiteral(", 1");
    }
    QTest::newRow("long series shortened") << many << manyText + QStringLiteral(", …");
}

void TestChartModel::summary()
{
    QFETCH(QList<double>, values);
    QFETCH(QString, text);
    TChart chart;
    TBarSeries* series = chart.AddSeries();
    for (const double v : values) {
        series->AddY(v, QString(), colour::clBlue);
    }
    QCOMPARE(chart.Summary(), text);
}

// Supplies main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
