// The memo's face on a Windows without it (a Windows of another language than Korean, without
// Windows' Korean fonts): the memo takes a fixed-pitch face that the system has, in which a
// Hangul syllable is as wide as two Latin letters and every line stands as high as the next, so
// that the ruler and the record columns still line up. Run in a Wine prefix without the faces.
#include "FontMapping.h"
#include "OneLine.h"
#include "TestSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class TstMemoFaceFallback : public QObject
{
    Q_OBJECT

private slots:
    void fixedPitchStandIn();
};

void TstMemoFaceFallback::fixedPitchStandIn()
{
    QVERIFY2(!QFontDatabase::hasFamily(QStringLiteral("굴림체")),
             "the memo's face is installed here: this test runs where it is not");
    const QFont font = MapFont({"굴림체", -13});
    const QFontInfo info(font);
    QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    QVERIFY2(QFontDatabase::isFixedPitch(info.family()), qPrintable(info.family()));

    const OneLine latin = LayOutOneLine(QStringLiteral("01234567.|06|01|10| "), font);
    const OneLine hangul = LayOutOneLine(QStringLiteral("가나다라.|06|01|10| "), font);
    QCOMPARE(hangul.height, latin.height);
    QCOMPARE(hangul.width, latin.width); // each syllable in the room of two letters
}

TAPPLICATION_TEST_MAIN(TstMemoFaceFallback)
#include "tst_memofacefallback.moc"
