// The program's icon on both windows, which task bars show: the icon theme's when the program
// is installed in it, otherwise the copy built into the program.
#include "ProgramIcon.h"
#include "TestSupport.h"
#include "uFrmMain.h"
#include "uFrmSub.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

namespace {

constexpr int kSide = 64;

// The installed icon file, as the package puts it into the theme.
QString SourceIcon()
{
    return QStringLiteral(MONTHCHART_SOURCE_DIR "/packaging/monthchart.svg");
}

// A picture other than the program's, to tell a theme's icon from the built-in one.
const char kThemeIcon[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                          "<rect width=\"64\" height=\"64\" fill=\"#ff0000\"/></svg>";

QImage Drawn(const QIcon& icon)
{
    return icon.pixmap(kSide, kSide).toImage().convertToFormat(QImage::Format_ARGB32);
}

enum class Theme
{
    None,           // no icon theme on the machine
    WithoutOurIcon, // a theme that does not know the program
    WithOurIcon,    // the program installed into the theme
};

// A hicolor theme under `root`, holding our icon if asked to; returns the icon file written.
QString MakeTheme(const QString& root, Theme theme)
{
    const QString hicolor = root + QStringLiteral("/hicolor");
    QDir().mkpath(hicolor + QStringLiteral("/scalable/apps"));
    QFile index(hicolor + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return {};
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n"
                "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    const QString file =
        hicolor + QStringLiteral("/scalable/apps/") +
        QString::fromUtf16(theme == Theme::WithOurIcon ? kProgramIconName : u"somethingelse") +
        QStringLiteral(".svg");
    QFile icon(file);
    if (!icon.open(QIODevice::WriteOnly))
        return {};
    icon.write(kThemeIcon);
    return file;
}

} // namespace

Q_DECLARE_METATYPE(Theme)

class TstWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void bothWindowsCarryTheProgramIcon();
    void themeIconComesFirst_data();
    void themeIconComesFirst();

private:
    QStringList searchPaths_ = QIcon::themeSearchPaths();
    QString themeName_ = QIcon::themeName();
};

void TstWindowIcon::cleanup()
{
    QIcon::setThemeSearchPaths(searchPaths_);
    QIcon::setThemeName(themeName_);
}

void TstWindowIcon::bothWindowsCarryTheProgramIcon()
{
    // The test runs uninstalled, with no theme knowing the program: the built-in copy.
    const QImage expected = Drawn(QIcon(SourceIcon()));
    QVERIFY2(!expected.isNull(), "the SVG icon engine is missing (Debian package libqt6svg6)");
    QCOMPARE(Drawn(QApplication::windowIcon()), expected);

    Application()->CreateForm(FrmMain);
    QVERIFY(FrmSub != nullptr);
    FrmMain->Show();
    QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    QVERIFY(QTest::qWaitForWindowExposed(FrmSub));
    for (QWidget* form : std::initializer_list<QWidget*>{FrmMain, FrmSub}) {
        QVERIFY(!form->windowIcon().isNull());
        // What the window system is handed for the task bar.
        QVERIFY(form->windowHandle() != nullptr);
        QCOMPARE(Drawn(form->windowHandle()->icon()), expected);
    }
    delete FrmSub;
    FrmSub = nullptr;
    delete FrmMain;
    FrmMain = nullptr;
}

void TstWindowIcon::themeIconComesFirst_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<bool>("fromTheme");
    QTest::newRow("no theme") << Theme::None << false;
    QTest::newRow("theme without the program") << Theme::WithoutOurIcon << false;
    QTest::newRow("program installed in the theme") << Theme::WithOurIcon << true;
}

void TstWindowIcon::themeIconComesFirst()
{
    QFETCH(Theme, theme);
    QFETCH(bool, fromTheme);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString themeFile;
    if (theme != Theme::None) {
        themeFile = MakeTheme(root.path(), theme);
        QVERIFY(!themeFile.isEmpty());
    }
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    const QImage expected = Drawn(QIcon(fromTheme ? themeFile : SourceIcon()));
    QVERIFY(!expected.isNull());
    QCOMPARE(Drawn(ProgramIcon()), expected);
}

TAPPLICATION_TEST_MAIN(TstWindowIcon)
#include "tst_windowicon.moc"
