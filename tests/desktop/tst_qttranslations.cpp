// Qt's own texts in the user's language beside the program's unchanged Korean texts. CTest runs
// this under several locales; MONTHCHART_EXPECTED_LOCALE names the one a run is meant to be in,
// so that a locale the environment failed to set cannot pass for another.
#include "TButton.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <memory>

namespace {

bool HasHangul(const QString& text)
{
    static const QRegularExpression syllable(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    return syllable.match(text).hasMatch();
}

// The texts of a standard context menu's entries, separators left out.
QStringList EntryTexts(std::unique_ptr<QMenu> menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace

class TstQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runsInTheIntendedLocale();
    void texts_data();
    void texts();
};

void TstQtTranslations::init()
{
    Application()->CreateForm(FrmMain);
    QVERIFY(FrmSub != nullptr);
}

void TstQtTranslations::cleanup()
{
    delete FrmSub;
    FrmSub = nullptr;
    delete FrmMain;
    FrmMain = nullptr;
}

void TstQtTranslations::runsInTheIntendedLocale()
{
    const QString intended = qEnvironmentVariable("MONTHCHART_EXPECTED_LOCALE");
    QVERIFY2(!intended.isEmpty(), "MONTHCHART_EXPECTED_LOCALE is not set");
    QCOMPARE(QLocale::system().language(), QLocale(intended).language());
}

void TstQtTranslations::texts_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("okButton");
    QTest::addColumn<bool>("menusInKorean");
    QTest::newRow("Korean") << QLocale::Korean << QStringLiteral("확인") << true;
    QTest::newRow("English") << QLocale::English << QStringLiteral("OK") << false;
    QTest::newRow("C") << QLocale::C << QStringLiteral("OK") << false;
}

void TstQtTranslations::texts()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, okButton);
    QFETCH(bool, menusInKorean);
    if (QLocale::system().language() != language)
        QSKIP("a run in another locale checks this row");

    // A month that is no number: the program's own box, in Qt's button.
    QString buttonText;
    ModalBoxCloser boxes;
    boxes.whileUp = [&](QMessageBox& box) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            buttonText = ok->text();
    };
    FrmSub->EdtMonth->SetText(QStringLiteral("abc"));
    QTest::mouseClick(FrmSub->BtnExec, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxes.seen.front().text, QStringLiteral("입력오류입당"));
    QCOMPARE(boxes.seen.front().caption, QStringLiteral("오류"));
    QCOMPARE(buttonText, okButton);

    // The context menus of the memo and the month box.
    const QStringList memoEntries =
        EntryTexts(std::unique_ptr<QMenu>(FrmMain->mmData->createStandardContextMenu()));
    const QStringList monthEntries =
        EntryTexts(std::unique_ptr<QMenu>(FrmSub->EdtMonth->createStandardContextMenu()));
    for (const QStringList& entries : {memoEntries, monthEntries}) {
        QVERIFY(!entries.isEmpty());
        for (const QString& entry : entries)
            QVERIFY2(HasHangul(entry) == menusInKorean, qPrintable(entry));
        // Qt's untranslated first entry.
        if (!menusInKorean)
            QVERIFY2(entries.front().startsWith(QStringLiteral("&Undo")),
                     qPrintable(entries.front()));
    }
}

TAPPLICATION_TEST_MAIN(TstQtTranslations)
#include "tst_qttranslations.moc"
