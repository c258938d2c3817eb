// Both windows on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the layout in
// logical pixels is the one at ratio 1, and the chart is drawn at the screen's resolution, its
// 1-pixel outlines 2 device pixels wide and sharp, not a blurred or doubled small picture.
#include "ProgramWindows.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QImage>
#include <QPixmap>
#include <optional>

namespace {

using namespace program_windows;

constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;

// Where the first (leftmost) bar's front face starts on the middle row of that bar.
std::optional<QPoint> FirstBarFrontLeft(const QImage& image)
{
    std::optional<int> column;
    for (int x = 0; x < image.width() && !column; ++x)
        for (int y = 0; y < image.height() && !column; ++y)
            if (image.pixel(x, y) == kBlue)
                column = x;
    if (!column)
        return std::nullopt;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(*column, y) == kBlue) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    return QPoint(*column, (top + bottom) / 2);
}

// 2x2 blocks, aligned to the device grid, whose pixels are not all alike: a picture drawn at
// ratio 1 and doubled has none.
int MixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += p != image.pixel(x + 1, y) || p != image.pixel(x, y + 1) ||
                             p != image.pixel(x + 1, y + 1)
                         ? 1
                         : 0;
        }
    return mixed;
}

} // namespace

class TstHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutStaysInLogicalPixels_data();
    void layoutStaysInLogicalPixels();
    void chartIsDrawnAtFullResolution();
};

void TstHiDpi::init()
{
    QVERIFY(Open());
    QCOMPARE(FrmSub->devicePixelRatio(), 2.0); // QT_SCALE_FACTOR=2 is in force
}

void TstHiDpi::cleanup()
{
    Close();
}

void TstHiDpi::layoutStaysInLogicalPixels_data()
{
    QTest::addColumn<bool>("inChartWindow");
    QTest::addColumn<QString>("objectName"); // empty: the window's outer frame
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("month box") << true << "EdtMonth" << QRect(16, 8, 121, 21);
    QTest::newRow("run button") << true << "BtnExec" << QRect(144, 8, 75, 25);
    QTest::newRow("chart") << true << "Chart" << QRect(16, 104, 537, 250);
    QTest::newRow("chart window") << true << "" << QRect(350, 0, 574, 414);
    QTest::newRow("memo") << false << "mmData" << QRect(32, 40, 265, 289);
    QTest::newRow("data window") << false << "" << QRect(0, 0, 346, 409);
}

void TstHiDpi::layoutStaysInLogicalPixels()
{
    QFETCH(bool, inChartWindow);
    QFETCH(QString, objectName);
    QFETCH(QRect, geometry);
    TForm* window = inChartWindow ? static_cast<TForm*>(FrmSub) : FrmMain;
    if (objectName.isEmpty()) {
        QCOMPARE(QRect(window->Left(), window->Top(), window->Width(), window->Height()), geometry);
        return;
    }
    auto* control = window->findChild<QWidget*>(objectName);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
}

void TstHiDpi::chartIsDrawnAtFullResolution()
{
    RunMonth(QStringLiteral("2"));

    // grab() paints the widget as the screen does, at the widget's device pixel ratio.
    const QPixmap shot = FrmSub->Chart->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(2 * 537, 2 * 250));
    const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);

    const std::optional<QPoint> front = FirstBarFrontLeft(image);
    QVERIFY2(front.has_value(), "no blue bar drawn");
    const int x = front->x();
    const int y = front->y();
    QVERIFY(x >= 3);
    // Across the bar's left edge: something else, two black device pixels of the 1-pixel
    // outline, then the blue face, with no blended colour in between.
    QVERIFY(image.pixel(x - 3, y) != kBlack);
    QCOMPARE(image.pixel(x - 2, y), kBlack);
    QCOMPARE(image.pixel(x - 1, y), kBlack);
    QCOMPARE(image.pixel(x, y), kBlue);
    QCOMPARE(image.pixel(x + 1, y), kBlue);

    // Texts and slanted edges drawn at the screen's resolution have detail finer than a
    // logical pixel.
    QVERIFY2(MixedBlocks(image) > 100, qPrintable(QString::number(MixedBlocks(image))));
}

TAPPLICATION_TEST_MAIN(TstHiDpi)
#include "tst_hidpi.moc"
