// Contrast as WCAG 2 defines it, and the colour a text or line takes to keep enough of it.
#include "Contrast.h"

#include <QtTest>
#include <algorithm>

namespace {

enum class Outcome
{
    Unchanged, // the preferred colour has contrast enough
    Lightened, // moved toward white as far as needed, and no further
    Darkened,  // moved toward black as far as needed, and no further
    Extreme,   // no colour reaches the minimum: the better of white and black
};

// `colour` moved one level back toward `preferred` in each channel that differs.
QColor OneStepBack(const QColor& colour, const QColor& preferred)
{
    const auto back = [](int c, int p) {
        return c == p ? c : c + (p > c ? 1 : -1);
    };
    return QColor(back(colour.red(), preferred.red()), back(colour.green(), preferred.green()),
                  back(colour.blue(), preferred.blue()));
}

bool Between(int value, int a, int b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TstContrast : public QObject
{
    Q_OBJECT

private slots:
    void luminance_data();
    void luminance();
    void ratio_data();
    void ratio();
    void legibleColour_data();
    void legibleColour();
};

void TstContrast::luminance_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("expected");
    // 0.2126 R + 0.7152 G + 0.0722 B of the linearised channels.
    QTest::newRow("black") << QColor(0, 0, 0) << 0.0;
    QTest::newRow("white") << QColor(255, 255, 255) << 1.0;
    QTest::newRow("red") << QColor(255, 0, 0) << 0.2126;
    QTest::newRow("green") << QColor(0, 255, 0) << 0.7152;
    QTest::newRow("blue") << QColor(0, 0, 255) << 0.0722;
    // 128/255 = 0.50196 lies above 0.04045: ((0.50196 + 0.055) / 1.055) ^ 2.4.
    QTest::newRow("grey 128") << QColor(128, 128, 128) << 0.2158605;
    // 10/255 = 0.0392 lies below 0.04045: the straight part, 0.0392 / 12.92.
    QTest::newRow("grey 10") << QColor(10, 10, 10) << 0.0030353;
}

void TstContrast::luminance()
{
    QFETCH(QColor, colour);
    QFETCH(double, expected);
    QVERIFY2(qAbs(RelativeLuminance(colour) - expected) < 1e-6,
             qPrintable(QString::number(RelativeLuminance(colour), 'g', 10)));
}

void TstContrast::ratio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("white on black") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
    QTest::newRow("alike") << QColor(53, 53, 53) << QColor(53, 53, 53) << 1.0;
    // (1 + 0.05) / (0.0722 + 0.05)
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(255, 255, 255) << 8.5925;
    // The lightest grey that still reads on white as text: 4.54.
    QTest::newRow("#767676 on white")
        << QColor(0x76, 0x76, 0x76) << QColor(255, 255, 255) << 4.5422;
}

void TstContrast::ratio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    QVERIFY2(qAbs(ContrastRatio(a, b) - expected) < 1e-3,
             qPrintable(QString::number(ContrastRatio(a, b), 'g', 10)));
}

void TstContrast::legibleColour_data()
{
    QTest::addColumn<QColor>("preferred");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("aim"); // 0: the minimum itself
    QTest::addColumn<Outcome>("outcome");

    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    const QColor lightFace(0xEF, 0xEF, 0xEF); // Fusion's light button face
    const QColor darkFace(0x35, 0x35, 0x35);  // a dark one
    QTest::newRow("black text on a light face")
        << black << lightFace << kTextContrast << 0.0 << Outcome::Unchanged;
    QTest::newRow("blue text on a light face")
        << blue << lightFace << kTextContrast << 0.0 << Outcome::Unchanged;
    QTest::newRow("grey line on a light face")
        << grey << lightFace << kLineContrast << 0.0 << Outcome::Unchanged;
    QTest::newRow("grey line on white")
        << grey << white << kLineContrast << 0.0 << Outcome::Unchanged;
    QTest::newRow("black text on a dark face")
        << black << darkFace << kTextContrast << 0.0 << Outcome::Lightened;
    QTest::newRow("blue text on a dark face")
        << blue << darkFace << kTextContrast << 0.0 << Outcome::Lightened;
    QTest::newRow("black line on a dark face")
        << black << darkFace << kLineContrast << 0.0 << Outcome::Lightened;
    QTest::newRow("grey line on dark grey")
        << grey << QColor(0x40, 0x40, 0x40) << kLineContrast << 0.0 << Outcome::Lightened;
    // White on a light face first loses contrast on its way to black, then gains it.
    QTest::newRow("white text on a light face")
        << white << QColor(0xDD, 0xDD, 0xDD) << kTextContrast << 0.0 << Outcome::Darkened;
    // Against mid grey neither white (4.48) nor black (4.69) reaches 7.
    QTest::newRow("mid grey, out of reach")
        << blue << QColor(0x77, 0x77, 0x77) << 7.0 << 0.0 << Outcome::Extreme;
    // A text that falls short goes on to the aim, for its antialiased glyphs; one that reaches
    // the minimum stays as it is, even short of the aim (blue on a light face: 7.47).
    QTest::newRow("black text on a dark face, aimed higher")
        << black << darkFace << kTextContrast << kTextContrastAim << Outcome::Lightened;
    QTest::newRow("blue text on a dark face, aimed higher")
        << blue << darkFace << kTextContrast << kTextContrastAim << Outcome::Lightened;
    QTest::newRow("blue text on a light face, aimed higher")
        << blue << lightFace << kTextContrast << kTextContrastAim << Outcome::Unchanged;
    // White reaches only 8:1 against (80, 80, 80).
    QTest::newRow("aim out of reach on dim grey")
        << black << QColor(80, 80, 80) << kTextContrast << kTextContrastAim << Outcome::Extreme;
}

void TstContrast::legibleColour()
{
    QFETCH(QColor, preferred);
    QFETCH(QColor, background);
    QFETCH(double, minimum);
    QFETCH(double, aim);
    QFETCH(Outcome, outcome);
    const QColor result = LegibleColour(preferred, background, minimum, aim);
    const double reached = std::max(minimum, aim);
    switch (outcome) {
    case Outcome::Unchanged:
        QCOMPARE(result, preferred);
        return;
    case Outcome::Extreme: {
        const QColor white(255, 255, 255);
        const QColor black(0, 0, 0);
        QCOMPARE(result, ContrastRatio(white, background) > ContrastRatio(black, background)
                             ? white
                             : black);
        return;
    }
    case Outcome::Lightened:
    case Outcome::Darkened:
        break;
    }
    const int extreme = outcome == Outcome::Lightened ? 255 : 0;
    QVERIFY2(ContrastRatio(result, background) >= reached,
             qPrintable(QString::number(ContrastRatio(result, background))));
    // On the way from the preferred colour to the extreme: the hue is kept.
    QVERIFY(Between(result.red(), preferred.red(), extreme));
    QVERIFY(Between(result.green(), preferred.green(), extreme));
    QVERIFY(Between(result.blue(), preferred.blue(), extreme));
    if (preferred.red() == preferred.green())
        QCOMPARE(result.red(), result.green());
    // And no further than needed.
    const QColor back = OneStepBack(result, preferred);
    QVERIFY2(ContrastRatio(back, background) < reached,
             qPrintable(QString::number(ContrastRatio(back, background))));
}

QTEST_APPLESS_MAIN(TstContrast)
#include "tst_contrast.moc"
