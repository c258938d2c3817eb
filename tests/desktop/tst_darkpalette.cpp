// Both windows under the default palette, under a dark Fusion palette and under the palettes of
// the dark set-ups of Linux desktops (qt6ct "darker", Breeze Dark, gtk3 with Adwaita:dark,
// adwaita-qt's Adwaita-Dark), as a desktop sets them for the whole program: every text of the
// controls keeps a contrast of 4.5:1 against what it is drawn on, and the chart takes the program's
// palette (its own texts and lines are checked in tests/chart).
#include "Contrast.h"
#include "DarkPalette.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QStyle>
#include <QStyleFactory>
#include <map>

namespace {

enum class Scheme
{
    DefaultLight,
    DarkFusion,
    QtCtDarker,
    BreezeDark,
    AdwaitaDarkGtk3,
    AdwaitaQtDark,
};

QPalette DarkPaletteOf(Scheme scheme)
{
    switch (scheme) {
    case Scheme::DefaultLight:
    case Scheme::DarkFusion:
        break;
    case Scheme::QtCtDarker:
        return DarkSetUpPalette(DarkSetUp::QtCtDarker);
    case Scheme::BreezeDark:
        return DarkSetUpPalette(DarkSetUp::BreezeDark);
    case Scheme::AdwaitaDarkGtk3:
        return DarkSetUpPalette(DarkSetUp::AdwaitaDarkGtk3);
    case Scheme::AdwaitaQtDark:
        return DarkSetUpPalette(DarkSetUp::AdwaitaQtDark);
    }
    return DarkFusionPalette();
}

enum class Control
{
    Memo,
    MonthBox,
    RunButton,
};

struct Text
{
    QColor ground; // the commonest colour of the area
    QColor ink;    // the pixel that stands out most from it
    int inked = 0; // pixels other than the ground
};

// A text on a plain ground: its glyphs are antialiased, so the pixel that stands out most is
// the nearest to the text's own colour.
Text TextIn(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    Text text;
    text.ground = QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->first);
    text.ink = text.ground;
    for (const auto& [pixel, count] : counts) {
        if (QColor(pixel) == text.ground)
            continue;
        text.inked += count;
        if (ContrastRatio(QColor(pixel), text.ground) > ContrastRatio(text.ink, text.ground))
            text.ink = QColor(pixel);
    }
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(Control)

class TstDarkPalette : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsStandOut_data();
    void textsStandOut();

private:
    QString style_ = QApplication::style()->name();
    QPalette palette_ = QApplication::palette();
};

void TstDarkPalette::init()
{
    QFETCH(Scheme, scheme);
    if (scheme != Scheme::DefaultLight) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPaletteOf(scheme));
    }
    Application()->CreateForm(FrmMain);
    QVERIFY(FrmSub != nullptr);
    FrmMain->Show();
    QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    QVERIFY(QTest::qWaitForWindowExposed(FrmSub));
}

void TstDarkPalette::cleanup()
{
    delete FrmSub;
    FrmSub = nullptr;
    delete FrmMain;
    FrmMain = nullptr;
    QApplication::setStyle(QStyleFactory::create(style_));
    QApplication::setPalette(palette_);
}

void TstDarkPalette::textsStandOut_data()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<Control>("control");
    for (const auto& [scheme, name] :
         {std::pair{Scheme::DefaultLight, "light"}, std::pair{Scheme::DarkFusion, "dark"},
          std::pair{Scheme::QtCtDarker, "qt6ct darker"},
          std::pair{Scheme::BreezeDark, "Breeze Dark"},
          std::pair{Scheme::AdwaitaDarkGtk3, "gtk3 Adwaita:dark"},
          std::pair{Scheme::AdwaitaQtDark, "adwaita-qt Adwaita-Dark"}}) {
        QTest::addRow("%s: memo", name) << scheme << Control::Memo;
        QTest::addRow("%s: month box", name) << scheme << Control::MonthBox;
        QTest::addRow("%s: run button", name) << scheme << Control::RunButton;
    }
}

void TstDarkPalette::textsStandOut()
{
    QFETCH(Scheme, scheme);
    QFETCH(Control, control);
    if (scheme != Scheme::DefaultLight) {
        // The chart follows the program's palette like the controls do.
        QCOMPARE(FrmSub->Chart->palette().color(QPalette::Button),
                 DarkPaletteOf(scheme).color(QPalette::Button));
    }

    // A text cursor is no text: it would stand in for the text's own colour.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QImage image;
    QRect area;
    switch (control) {
    case Control::Memo:
        image = FrmMain->mmData->viewport()->grab().toImage();
        area = image.rect();
        break;
    case Control::MonthBox:
        FrmSub->EdtMonth->SetText(QStringLiteral("12"));
        image = FrmSub->EdtMonth->grab().toImage();
        area = image.rect().adjusted(3, 3, -3, -3); // inside the frame
        break;
    case Control::RunButton:
        image = FrmSub->BtnExec->grab().toImage();
        area = image.rect().adjusted(4, 4, -4, -4); // inside the bevel
        break;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    area &= image.rect();
    const Text text = TextIn(image, area);
    QVERIFY2(text.inked >= 20, "no text drawn");
    const double contrast = ContrastRatio(text.ink, text.ground);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                             .arg(text.ink.name(), text.ground.name())
                                             .arg(contrast, 0, 'f', 2)));
    // Darker than mid grey (Fusion draws a button lighter than the palette's button colour).
    if (scheme != Scheme::DefaultLight)
        QVERIFY2(RelativeLuminance(text.ground) < 0.18, "the dark palette is not in force");
}

TAPPLICATION_TEST_MAIN(TstDarkPalette)
#include "tst_darkpalette.moc"
