// The window system the program starts on, for each state of the environment and command line,
// on Linux and on Windows.
#include "PlatformChoice.h"

#include <QTest>
#include <optional>
#include <string>
#include <vector>

namespace {

// A setting of the environment: unset, set but empty, or set to a value.
struct Setting
{
    std::optional<std::string> value;
};
const Setting kUnset{};
Setting Value(const char* value)
{
    return {std::string(value)};
}

using Arguments = std::vector<std::string>;

} // namespace

Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(Arguments)

class TstPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void windowsChoice_data();
    void windowsChoice();
};

void TstPlatformChoice::choice_data()
{
    QTest::addColumn<Setting>("qpaPlatform");
    QTest::addColumn<Setting>("display");
    QTest::addColumn<Setting>("waylandDisplay");
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<Setting>("chosen"); // unset: Qt chooses

    const Arguments none;
    // With an X display the windows can place themselves: X11.
    QTest::newRow("X11 session") << kUnset << Value(":0") << kUnset << none << Value("xcb");
    QTest::newRow("QT_QPA_PLATFORM empty counts as unset")
        << Value("") << Value(":0") << kUnset << none << Value("xcb");
    // XWayland in a Wayland session: X11, and Wayland should the X server refuse.
    QTest::newRow("Wayland session with XWayland")
        << kUnset << Value(":1") << Value("wayland-0") << none << Value("xcb;wayland");
    QTest::newRow("empty WAYLAND_DISPLAY")
        << kUnset << Value(":0") << Value("") << none << Value("xcb");
    // No X display: nothing to place windows on, Qt takes what there is.
    QTest::newRow("Wayland alone") << kUnset << kUnset << Value("wayland-0") << none << kUnset;
    QTest::newRow("empty DISPLAY") << kUnset << Value("") << Value("wayland-0") << none << kUnset;
    QTest::newRow("nothing at all") << kUnset << kUnset << kUnset << none << kUnset;
    // The user's choice stands.
    QTest::newRow("user chose Wayland")
        << Value("wayland") << Value(":1") << Value("wayland-0") << none << kUnset;
    QTest::newRow("user chose offscreen")
        << Value("offscreen") << Value(":0") << kUnset << none << kUnset;
    QTest::newRow("user chose xcb") << Value("xcb") << Value(":0") << kUnset << none << kUnset;
    QTest::newRow("-platform on the command line") << kUnset << Value(":1") << Value("wayland-0")
                                                   << Arguments{"-platform", "wayland"} << kUnset;
    QTest::newRow("--platform on the command line")
        << kUnset << Value(":0") << kUnset << Arguments{"--platform", "offscreen"} << kUnset;
    QTest::newRow("other Qt options leave the choice to us")
        << kUnset << Value(":0") << kUnset << Arguments{"-reverse", "-style", "fusion"}
        << Value("xcb");
    QTest::newRow("platform as a value, not an option")
        << kUnset << Value(":0") << kUnset << Arguments{"-style", "platform"} << Value("xcb");
}

namespace {

std::optional<std::string_view> View(const Setting& setting)
{
    if (!setting.value)
        return std::nullopt;
    return std::string_view(*setting.value);
}

void CompareChoice(const std::optional<std::string_view>& result, const Setting& chosen)
{
    QCOMPARE(result.has_value(), chosen.value.has_value());
    if (result)
        QCOMPARE(std::string(*result), *chosen.value);
}

} // namespace

void TstPlatformChoice::choice()
{
    QFETCH(Setting, qpaPlatform);
    QFETCH(Setting, display);
    QFETCH(Setting, waylandDisplay);
    QFETCH(Arguments, arguments);
    QFETCH(Setting, chosen);

    const std::vector<std::string_view> argumentViews(arguments.begin(), arguments.end());
    CompareChoice(
        ChoosePlatform({View(qpaPlatform), View(display), View(waylandDisplay), argumentViews}),
        chosen);
}

void TstPlatformChoice::windowsChoice_data()
{
    QTest::addColumn<Setting>("qpaPlatform");
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<Setting>("chosen"); // unset: Qt chooses

    const Arguments none;
    const Setting gdi = Value("windows:fontengine=gdi");
    QTest::newRow("nothing chosen: GDI's text") << kUnset << none << gdi;
    QTest::newRow("QT_QPA_PLATFORM empty counts as unset") << Value("") << none << gdi;
    QTest::newRow("other Qt options leave the choice to us")
        << kUnset << Arguments{"-style", "fusion"} << gdi;
    // The user's choice stands, options and all.
    QTest::newRow("user chose windows") << Value("windows") << none << kUnset;
    QTest::newRow("user chose DirectWrite's text")
        << Value("windows:fontengine=directwrite") << none << kUnset;
    QTest::newRow("user chose offscreen") << Value("offscreen") << none << kUnset;
    QTest::newRow("-platform on the command line")
        << kUnset << Arguments{"-platform", "windows:darkmode=2"} << kUnset;
}

void TstPlatformChoice::windowsChoice()
{
    QFETCH(Setting, qpaPlatform);
    QFETCH(Arguments, arguments);
    QFETCH(Setting, chosen);

    const std::vector<std::string_view> argumentViews(arguments.begin(), arguments.end());
    // The X display that Wine runs on is not Windows': it changes nothing.
    const Setting display = Value(":0");
    CompareChoice(
        ChooseWindowsPlatform({View(qpaPlatform), View(display), std::nullopt, argumentViews}),
        chosen);
}

QTEST_APPLESS_MAIN(TstPlatformChoice)
#include "tst_platformchoice.moc"
