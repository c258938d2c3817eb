// The font for a stored face: the faces each of the program's stored faces maps to on this
// system, at the stored height, with Hangul drawn from a face that has it.
#include "FontMapping.h"
#include "InstalledFaces.h"
#include "TestSupport.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace {

// Which face draws Hangul in a mapped font.
enum class HangulFace
{
    NotChecked,
    AnyWithTheGlyphs,
    TheLatinFace,
};

} // namespace

Q_DECLARE_METATYPE(HangulFace)

class TstFontMapping : public QObject
{
    Q_OBJECT

private slots:
    void fontSubstitutes_data();
    void fontSubstitutes();
};

void TstFontMapping::fontSubstitutes_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("latinFamily"); // empty: the system's UI face, whatever it is
    QTest::addColumn<HangulFace>("hangul");
    QTest::newRow("memo face") << QStringLiteral("굴림체") << -13
                               << InstalledFace(QStringLiteral("굴림체"))
                               << HangulFace::TheLatinFace;
    QTest::newRow("dialog face") << QStringLiteral("MS Shell Dlg 2") << -11 << QString()
                                 << HangulFace::AnyWithTheGlyphs;
    QTest::newRow("chart face") << QStringLiteral("Arial") << -11
                                << InstalledFace(QStringLiteral("Arial")) << HangulFace::NotChecked;
}

void TstFontMapping::fontSubstitutes()
{
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(QString, latinFamily);
    QFETCH(HangulFace, hangul);
    const QByteArray name = face.toUtf8();
    const QFont font = MapFont({std::string_view(name.constData(), name.size()), height});
    QCOMPARE(font.pixelSize(), -height);
    const QFontInfo info(font);
    if (!latinFamily.isEmpty())
        QCOMPARE(info.family(), latinFamily);
    if (hangul != HangulFace::NotChecked) {
        // The glyphs that draw a syllable come from a face that has it.
        QTextLayout layout(QStringLiteral("가"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.front().rawFont().supportsCharacter(QChar(0xAC00)));
        if (hangul == HangulFace::TheLatinFace)
            QCOMPARE(runs.front().rawFont().familyName(), latinFamily);
    }
}

TAPPLICATION_TEST_MAIN(TstFontMapping)
#include "tst_fontmapping.moc"
