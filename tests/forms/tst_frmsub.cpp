// The chart window driven through its real widgets: the month chart command from the month box
// and the run button to the points of the series and the error boxes, and the keyboard.
#include "ProgramWindows.h"
#include "TBarSeries.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QPlainTextEdit>

namespace {

using namespace program_windows;

// Compared field by field and exactly, which suits the whole numbers the records hold.
struct Bar
{
    double x;
    double y;
    QString label;
    TColor colour;
    bool operator==(const Bar&) const = default;
};

// The chart window's controls that take keys.
enum class Control
{
    MonthBox,
    RunButton,
};

QWidget* Widget(Control control)
{
    // The two controls have different classes, so one side is cast to give the conditional
    // expression a common type.
    return control == Control::MonthBox ? static_cast<QWidget*>(FrmSub->EdtMonth) : FrmSub->BtnExec;
}

// Reads the points back from the chart's first series, which storedSettings checks to be Series1.
std::vector<Bar> Bars()
{
    std::vector<Bar> bars;
    TBarSeries* series = FrmSub->Chart->Series(0);
    for (int i = 0; i < series->Count(); ++i)
        bars.push_back(
            {series->XValue(i), series->YValue(i), series->Label(i), series->ValueColor(i)});
    return bars;
}

// The text of a row of recordsAreReadWhereTheyAreDrawn, for a memo whose text area holds
// `columns` letters.
enum class Wrapped
{
    // A blank, then a word too long for the rest of the line: the line breaks after the blank,
    // so the word's first display line holds the record of 11 and the rest is too short.
    LeadingBlankThenLongWord,
    // A control character inside the first display line, as wide as a letter: it pushes the
    // record of 22 onto a display line where it no longer starts at byte 1.
    ControlCharacterTakesRoom,
};

// Both texts put "01", month 1, at bytes 10-11 of one display line and build a second record that
// would land there too if the line broke elsewhere. The bar's value, 11 or 22, thus tells where
// the memo broke. The caller guarantees more than 20 columns, so the computed letter counts stay
// positive.
QString WrappedText(Wrapped text, int columns)
{
    const auto letters = [](int count, char letter) {
        return QString(count, QLatin1Char(letter));
    };
    switch (text) {
    case Wrapped::LeadingBlankThenLongWord:
        // The word is columns + 14 letters long. Broken after the blank, its first display line
        // starts with nine letters and "01|11"; the remaining 14 begin with eight letters, so "01"
        // sits at bytes 9-10 and is not read. Were the blank kept on the word's line, the first
        // record would slip by one byte and the second would fit, giving 22.
        return QStringLiteral(" ") + letters(9, 'a') + QStringLiteral("01|11") +
               letters(columns - 15, 'a') + letters(9, 'a') + QStringLiteral("01|22a");
    case Wrapped::ControlCharacterTakesRoom:
        // Up to the last "a" there are 9 + 6 + (columns - 14) = columns + 1 characters. As the
        // control character takes a letter's room, that "a" moves to the next display line and
        // pushes "01|22" one byte too far. If it took no room, the second line would start with
        // the nine "b" and 22 would be read as well.
        return letters(9, 'a') + QStringLiteral("01|11\x01") + letters(columns - 14, 'a') +
               letters(9, 'b') + QStringLiteral("01|22b");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace

// Lets the enumerations serve as test data columns. The macro specialises a Qt template and so has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Wrapped)

class TstFrmSub : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedSettings();
    void controlsAtTheirStoredPlaces_data();
    void controlsAtTheirStoredPlaces();
    void controlsKeepTheirPlaceOnResize();
    void monthTwoDrawsThreeBlueBars();
    void errorBoxes_data();
    void errorBoxes();
    void noDataBoxStandsInFrontOfAnEmptyChart();
    void memoEditsAreSeenByTheNextClick();
    void aWrappedLineGivesARecordPerDisplayLine();
    void recordsAreReadWhereTheyAreDrawn_data();
    void recordsAreReadWhereTheyAreDrawn();
    void tabCyclesBetweenBoxAndButton();
    void enterRunsOnlyFromTheButton_data();
    void enterRunsOnlyFromTheButton();
    void autoSelectByTabButNotByMouse();
};

// New windows for every test and data row, so edits to the memo and drawn bars do not carry over.
void TstFrmSub::init()
{
    QVERIFY(Open());
}

void TstFrmSub::cleanup()
{
    Close();
}

void TstFrmSub::storedSettings()
{
    QCOMPARE(FrmSub->Caption(), QStringLiteral("FrmSub"));
    QCOMPARE(FrmSub->BtnExec->Caption(), QStringLiteral("실행"));
    QCOMPARE(FrmSub->EdtMonth->text(), QString()); // the stored "EdtMonth" never shows
    QCOMPARE(FrmSub->Chart->TitleText(), QStringLiteral("TChart"));
    QCOMPARE(FrmSub->Chart->SeriesCount(), 1);
    QCOMPARE(FrmSub->Chart->Series(0), FrmSub->Series1);
    QCOMPARE(FrmSub->Series1->Count(), 0);
    // The series' own colour; the bars the command draws have a blue colour of their own.
    QCOMPARE(FrmSub->Series1->SeriesColor(), colour::clRed);
    QCOMPARE(FrmSub->Series1->MarksArrowLength(), 20);
    QVERIFY(FrmSub->Series1->MarksVisible());
}

void TstFrmSub::controlsAtTheirStoredPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("month box") << "EdtMonth" << QRect(16, 8, 121, 21);
    QTest::newRow("run button") << "BtnExec" << QRect(144, 8, 75, 25);
    QTest::newRow("chart") << "Chart" << QRect(16, 104, 537, 250);
}

void TstFrmSub::controlsAtTheirStoredPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = FrmSub->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // findChild also searches deeper levels, while a geometry is relative to the direct parent, so
    // the parent is checked before the place.
    QCOMPARE(control->parentWidget(), FrmSub);
    QCOMPARE(control->geometry(), geometry);
}

void TstFrmSub::controlsKeepTheirPlaceOnResize()
{
    // Smaller than the chart, whose right and bottom edges are at 553 and 354; the second size is
    // larger than all the controls need. Neither may move or stretch them.
    FrmSub->SetWidth(300);
    FrmSub->SetHeight(200);
    QCOMPARE(FrmSub->EdtMonth->geometry(), QRect(16, 8, 121, 21));
    FrmSub->SetWidth(900);
    FrmSub->SetHeight(700);
    QCOMPARE(FrmSub->BtnExec->geometry(), QRect(144, 8, 75, 25));
    QCOMPARE(FrmSub->Chart->geometry(), QRect(16, 104, 537, 250));
}

void TstFrmSub::monthTwoDrawsThreeBlueBars()
{
    // Set up before the command, because an error box would come up during the click itself.
    ModalBoxCloser boxes;
    RunMonth(QStringLiteral("2"));
    QVERIFY(boxes.seen.empty());
    // The second, third and fourth initial lines are those of month 2. The x values count the bars
    // from 0, not the memo's lines, and in a TColor the low byte is red, so 0xFF0000 is blue.
    const std::vector<Bar> expected = {
        {0, 70, QString(), 0xFF0000}, {1, 50, QString(), 0xFF0000}, {2, 20, QString(), 0xFF0000}};
    QVERIFY(Bars() == expected);
    QCOMPARE(FrmSub->Chart->Summary(), QStringLiteral("3 bars: 70, 50, 20"));
}

void TstFrmSub::errorBoxes_data()
{
    QTest::addColumn<QString>("appended"); // added to the memo first
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("boxText"); // empty: no box
    QTest::addColumn<int>("barsAfter");

    const QString input = QStringLiteral("입력오류입당");
    const QString noData = QStringLiteral("데이터가 없네용ㅡ.ㅡ");
    // Each case runs after month 2 has drawn its three bars.
    QTest::newRow("empty") << QString() << QString() << input << 3;
    // Text that is no month number is refused before the chart is touched, so the three old bars
    // stay. A number without records clears the chart first, which leaves 0.
    QTest::newRow("letters") << QString() << QStringLiteral("abc") << input << 3;
    QTest::newRow("negative") << QString() << QStringLiteral("-3") << input << 3;
    // Nothing is trimmed: a single blank behind the digit makes the input invalid.
    QTest::newRow("trailing blank") << QString() << QStringLiteral("2 ") << input << 3;
    QTest::newRow("hangul") << QString() << QStringLiteral("이월") << input << 3;
    // Every initial record has "06" in bytes 7-8, but the month is read from bytes 10-11, where no
    // record has 06.
    QTest::newRow("6 only in bytes 7-8") << QString() << QStringLiteral("6") << noData << 0;
    QTest::newRow("0") << QString() << QStringLiteral("0") << noData << 0;
    QTest::newRow("100") << QString() << QStringLiteral("100") << noData << 0;
    // Both lines belong to month 9, so there is data and no box comes up; yet a value of 00 or one
    // that is no number gives no bar.
    QTest::newRow("records all 0") << QStringLiteral("007..|06|09|00| \n008..|06|09|xy| \n")
                                   << QStringLiteral("9") << QString() << 0;
}

void TstFrmSub::errorBoxes()
{
    QFETCH(QString, appended);
    QFETCH(QString, month);
    QFETCH(QString, boxText);
    QFETCH(int, barsAfter);
    // Added before the first run, so the count of 3 also shows that records of month 9 do not
    // disturb month 2.
    InsertAtMemoEnd(appended);
    RunMonth(QStringLiteral("2"));
    QCOMPARE(FrmSub->Series1->Count(), 3);

    // Made only after the run of month 2, so that the boxes it has seen are those of the tested
    // month alone.
    ModalBoxCloser boxes;
    RunMonth(month);
    QCOMPARE(FrmSub->Series1->Count(), barsAfter);
    // Has to return here, as front() on an empty list is undefined.
    if (boxText.isEmpty()) {
        QVERIFY(boxes.seen.empty());
        return;
    }
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    const SeenBox& box = boxes.seen.front();
    QCOMPARE(box.text, boxText);
    QCOMPARE(box.caption, QStringLiteral("오류"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent.data(), static_cast<QWidget*>(FrmSub)); // owned by the chart window
    QCOMPARE(box.modality, Qt::WindowModal);                    // the data window stays usable
    // Not just the number of bars but their values must have survived the refused input.
    if (barsAfter == 3)
        QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
}

void TstFrmSub::noDataBoxStandsInFrontOfAnEmptyChart()
{
    RunMonth(QStringLiteral("2"));
    // Both start with values that fail the checks, so the test cannot pass if the box never comes
    // up.
    int pointsWhileUp = -1;
    bool blueWhileUp = true;
    ModalBoxCloser boxes;
    // Runs while the box is open, when the command has not yet returned; afterwards it would be
    // too late to tell whether the chart was cleared before or after the box.
    boxes.whileUp = [&](QMessageBox&) {
        pointsWhileUp = FrmSub->Series1->Count();
        const QImage image = FrmSub->Chart->grab().toImage();
        // Pure blue is the colour of the bars month 2 has drawn. One such pixel left over means
        // the old picture was not repainted.
        blueWhileUp = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() * 3 / 4; ++x) // the plot, left of the legend
                blueWhileUp = blueWhileUp || image.pixelColor(x, y) == QColor(0, 0, 255);
    };
    RunMonth(QStringLiteral("3"));
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(pointsWhileUp, 0);
    QVERIFY(!blueWhileUp);
}

void TstFrmSub::memoEditsAreSeenByTheNextClick()
{
    RunMonth(QStringLiteral("2"));
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20}));
    // The month box still holds 2, so the click alone has to read the memo again. The new record
    // goes onto the empty line behind the ruler and comes last.
    InsertAtMemoEnd(QStringLiteral("007..|06|02|15| \n"));
    ClickRun();
    QCOMPARE(BarValues(), (std::vector<double>{70, 50, 20, 15}));

    // A Hangul syllable in front of the 70 record shifts its fields one byte to the right.
    QPlainTextEdit* memo = FrmMain->mmData;
    // Start, then one line down: the caret is now in front of the record 002, whose value is 70.
    memo->moveCursor(QTextCursor::Start);
    memo->moveCursor(QTextCursor::Down);
    // In code page 949 the syllable is two bytes, so bytes 10-11 now hold "6|" instead of "02" and
    // the line no longer belongs to month 2.
    memo->insertPlainText(QStringLiteral("가"));
    ClickRun();
    QCOMPARE(BarValues(), (std::vector<double>{50, 20, 15}));
}

void TstFrmSub::aWrappedLineGivesARecordPerDisplayLine()
{
    // Ten records of month 3 in one text line, each ending in a blank: the memo breaks the line
    // after the last record that fits, so every display line starts with a record and gives
    // one bar of 11.
    TMemo* memo = FrmMain->mmData;
    const QString record = QStringLiteral("001..|06|03|11| ");
    const QFontMetricsF metrics(memo->font());
    // The sum below holds only for a fixed-pitch face, where 16 characters are as wide as 16 times
    // "x".
    QCOMPARE(metrics.horizontalAdvance(record), 16 * metrics.horizontalAdvance(QLatin1Char('x')));
    // The blank of the last record may hang over the line's end, so n records need 16n - 1
    // columns. With 31 columns, (31 + 1) / 16 gives 2, where 31 / 16 would give only 1.
    const int perLine = static_cast<int>((memo->LineWidth() + metrics.horizontalAdvance(' ')) /
                                         metrics.horizontalAdvance(record));
    // Fewer than ten on a line, or the text would not wrap and the test would show nothing.
    QVERIFY(perLine >= 1 && perLine < 10);
    InsertAtMemoEnd(record.repeated(10));
    RunMonth(QStringLiteral("3"));
    QCOMPARE(BarValues(),
             std::vector<double>(static_cast<std::size_t>((10 + perLine - 1) / perLine), 11));
}

void TstFrmSub::recordsAreReadWhereTheyAreDrawn_data()
{
    QTest::addColumn<Wrapped>("text");
    QTest::addColumn<std::vector<double>>("bars");
    QTest::newRow("leading blank, then a long word")
        << Wrapped::LeadingBlankThenLongWord << std::vector<double>{11};
    QTest::newRow("a control character takes room")
        << Wrapped::ControlCharacterTakesRoom << std::vector<double>{11};
}

void TstFrmSub::recordsAreReadWhereTheyAreDrawn()
{
    QFETCH(Wrapped, text);
    QFETCH(std::vector<double>, bars);
    TMemo* memo = FrmMain->mmData;
    const QFontMetricsF metrics(memo->font());
    const qreal letter = metrics.horizontalAdvance(QLatin1Char('a'));
    // The rows take the memo's face as fixed-pitch, a control character drawn a letter wide.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("a\x01")), 2 * letter);
    // Whole letters only; a part of a letter at the right edge holds no character.
    const int columns = static_cast<int>(memo->LineWidth() / letter);
    QVERIFY(columns > 20);
    // Replaces all the initial lines, among them the record 001 of month 1, which would add a bar
    // of 10.
    memo->Lines->SetText(WrappedText(text, columns));
    RunMonth(QStringLiteral("1"));
    QCOMPARE(BarValues(), bars);
}

void TstFrmSub::tabCyclesBetweenBoxAndButton()
{
    FrmSub->activateWindow();
    // Focus moves only within the active window, so the Tab keys have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(FrmSub));
    QCOMPARE(QApplication::focusWidget(), FrmSub->EdtMonth);
    QTest::keyClick(FrmSub->EdtMonth, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FrmSub->BtnExec);
    QTest::keyClick(FrmSub->BtnExec, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FrmSub->EdtMonth); // the chart is passed by
    QTest::keyClick(FrmSub->EdtMonth, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), FrmSub->BtnExec);
    QTest::keyClick(FrmSub->BtnExec, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), FrmSub->EdtMonth);
}

void TstFrmSub::enterRunsOnlyFromTheButton_data()
{
    QTest::addColumn<Control>("focus");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("bars");
    const auto key = [](Qt::Key k) {
        QTestEventList keys;
        keys.addKeyClick(k);
        return keys;
    };
    // Month 2 is in the box in every row, so 3 bars mean that the key ran the command and 0 that
    // it did not.
    QTest::newRow("Enter in the month box") << Control::MonthBox << key(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter in the month box") << Control::MonthBox << key(Qt::Key_Enter) << 0;
    QTest::newRow("Esc in the month box") << Control::MonthBox << key(Qt::Key_Escape) << 0;
    QTest::newRow("Enter on the button") << Control::RunButton << key(Qt::Key_Return) << 3;
    QTest::newRow("Space on the button") << Control::RunButton << key(Qt::Key_Space) << 3;
    QTest::newRow("Esc on the button") << Control::RunButton << key(Qt::Key_Escape) << 0;
}

void TstFrmSub::enterRunsOnlyFromTheButton()
{
    QFETCH(Control, focus);
    QFETCH(QTestEventList, keys);
    QFETCH(int, bars);
    FrmSub->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FrmSub));
    // Typed before the focus moves, so that the rows for the button have a valid month too.
    QTest::keyClicks(FrmSub->EdtMonth, QStringLiteral("2"));
    QWidget* target = Widget(focus);
    target->setFocus(Qt::TabFocusReason);
    ModalBoxCloser boxes;
    keys.simulate(target);
    QCOMPARE(FrmSub->Series1->Count(), bars);
    // Rules out that a key ran the command and ended in an error box, which would also leave 0
    // bars.
    QVERIFY(boxes.seen.empty());
}

void TstFrmSub::autoSelectByTabButNotByMouse()
{
    FrmSub->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FrmSub));
    QTest::keyClicks(FrmSub->EdtMonth, QStringLiteral("12"));
    // Once round through the button and back, as the text is selected when Tab brings the focus
    // into the box.
    QTest::keyClick(FrmSub->EdtMonth, Qt::Key_Tab);
    QTest::keyClick(FrmSub->BtnExec, Qt::Key_Tab);
    QCOMPARE(FrmSub->EdtMonth->selectedText(), QStringLiteral("12"));
    QTest::keyClicks(FrmSub->EdtMonth, QStringLiteral("5")); // a new month replaces the old
    QCOMPARE(FrmSub->EdtMonth->text(), QStringLiteral("5"));

    // The focus has to leave the box first, so that it is the click that brings it back. The point
    // (60, 10) is relative to the box and near its middle.
    FrmSub->BtnExec->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(FrmSub->EdtMonth, Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(QApplication::focusWidget(), FrmSub->EdtMonth);
    QVERIFY(!FrmSub->EdtMonth->hasSelectedText());
}

TAPPLICATION_TEST_MAIN(TstFrmSub)
#include "tst_frmsub.moc"
