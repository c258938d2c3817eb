// The application object and forms: CreateForm, the create handler, the exception guard, the
// main window and Run, a form's stored settings.
#include "TButton.h"
#include "TForm.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <stdexcept>

namespace {

// Position, outer size, caption and font of the probe forms. The font height is negative and
// stands for a pixel size, so -11 is expected back as 11 pixels.
constexpr TFormSettings kProbeSettings{120, 80, 300, 200, "Probe", {"MS Shell Dlg 2", -11}};

// What the probe forms saw while they were being created.
struct ProbeLog
{
    // Set from inside the constructor by comparing the global reference with this, so it is true
    // only if CreateForm stored the pointer before the constructor body ran.
    bool referenceSetBeforeConstruction = false;
    bool controlsExistedInCreate = false;
    int createRuns = 0;
    bool createFinished = false;
};

// Chooses where the next probe form throws. It has to be set before CreateForm, as both the
// constructor and the create handler read it.
enum class Failure
{
    None,
    InCreate,
    InConstructor
};

// A form made through CreateForm, reached through its own reference as the program's forms
// are; it can fail in its constructor or its create handler.
class TProbeForm;
TProbeForm* ProbeForm = nullptr;
// Kept outside the form so that a test can still read it after a constructor has thrown and no
// form is left.
ProbeLog probeLog;
Failure probeFailure = Failure::None;

class TProbeForm final : public TForm
{
public:
    explicit TProbeForm(TApplication* Owner) : TForm(Owner, kProbeSettings)
    {
        probeLog.referenceSetBeforeConstruction = ProbeForm == this;
        edit = new QLineEdit(this);
        button = new TButton(this);
        button->move(0, 40);
        // Thrown before OnCreate is set and DoCreate is called, so a failed construction must
        // leave createRuns at 0.
        if (probeFailure == Failure::InConstructor)
            throw std::runtime_error("construction failed");
        OnCreate = [this](const void* Sender) {
            FormCreate(Sender);
        };
        // Comes last, because the handler checks that both controls exist. What the handler throws
        // must not leave the constructor, or the half-made form would be destroyed; the InCreate
        // test expects the form to survive.
        DoCreate();
    }

    void FormCreate(const void* Sender)
    {
        ++probeLog.createRuns;
        probeLog.controlsExistedInCreate = Sender == this && edit != nullptr && button != nullptr;
        // Done before the possible throw, so a test can tell that work finished ahead of the
        // exception stays in effect.
        SetLeft(5);
        if (probeFailure == Failure::InCreate)
            throw std::runtime_error("생성 실패");
        probeLog.createFinished = true;
    }

    QLineEdit* edit = nullptr;
    TButton* button = nullptr;
};

// A widget whose own event handler throws, outside any guarded handler call.
class ThrowingWidget : public QWidget
{
protected:
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("key handler failed"); }
};

} // namespace

class TstApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createFormSetsTheReferenceFirst();
    void firstFormIsTheMainWindow();
    void storedSettingsAreApplied();
    void runShowsAndActivatesTheMainWindow();
    void exceptionInCreateIsReported();
    void exceptionInConstructorIsReported();
    void exceptionInClickHandlerIsReported();
    void exceptionInAnyEventHandlerIsReported();

private:
    // Forms made through a reference other than ProbeForm. They are owned here and deleted in
    // cleanup, which Qt Test also runs after a failed check.
    std::vector<TForm*> extraForms_;
};

void TstApplication::init()
{
    probeLog = {};
    probeFailure = Failure::None;
    ProbeForm = nullptr;
}

void TstApplication::cleanup()
{
    // Deleting null is harmless, which covers the test whose constructor throws. The pointer is
    // left dangling until init resets it. Once the forms are gone, the application must no longer
    // name a main form.
    delete ProbeForm;
    for (TForm* form : extraForms_)
        delete form;
    extraForms_.clear();
    QCOMPARE(Application()->MainForm(), nullptr);
}

void TstApplication::createFormSetsTheReferenceFirst()
{
    Application()->CreateForm(ProbeForm);
    QVERIFY(ProbeForm != nullptr);
    QVERIFY(probeLog.referenceSetBeforeConstruction);
    QCOMPARE(probeLog.createRuns, 1);
    QVERIFY(probeLog.controlsExistedInCreate); // the handler ran after construction
    QVERIFY(probeLog.createFinished);
}

void TstApplication::firstFormIsTheMainWindow()
{
    Application()->CreateForm(ProbeForm);
    TProbeForm* second = nullptr;
    Application()->CreateForm(second);
    // Handed over before the comparison, since a failing QCOMPARE returns at once and the form
    // would leak.
    extraForms_.push_back(second);
    QCOMPARE(Application()->MainForm(), ProbeForm);
}

void TstApplication::storedSettingsAreApplied()
{
    TForm form(nullptr, kProbeSettings);
    QCOMPARE(form.Caption(), QStringLiteral("Probe"));
    QCOMPARE(QPoint(form.Left(), form.Top()), QPoint(120, 80));
    // Outer sizes, also before the window system knows of a frame.
    QCOMPARE(QSize(form.Width(), form.Height()), QSize(300, 200));
    QCOMPARE(form.font().pixelSize(), 11);
    form.SetLeft(7);
    form.SetTop(9);
    form.SetWidth(310);
    form.SetHeight(190);
    QCOMPARE(form.frameGeometry(), QRect(7, 9, 310, 190));
    QCOMPARE(Application()->MainForm(), nullptr); // not made through CreateForm
}

void TstApplication::runShowsAndActivatesTheMainWindow()
{
    Application()->CreateForm(ProbeForm);
    bool visible = false;
    bool active = false;
    QWidget* focus = nullptr;
    // The callback only records what it sees, and the checks follow once RunWith is back: a failed
    // QVERIFY inside would leave the lambda alone, without closing the form. Visibility and focus
    // are read before close, which changes both.
    const int exitCode = RunWith([&] {
        active = QTest::qWaitForWindowActive(ProbeForm);
        visible = ProbeForm->isVisible();
        focus = QApplication::focusWidget();
        ProbeForm->close();
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(visible);
    QVERIFY(active);
    QCOMPARE(focus, ProbeForm->edit); // first control in tab order
}

void TstApplication::exceptionInCreateIsReported()
{
    probeFailure = Failure::InCreate;
    // Must exist before CreateForm: the error box is modal and holds up the call until the
    // closer's timer presses its button.
    ModalBoxCloser closer;
    Application()->CreateForm(ProbeForm);
    QCOMPARE(closer.seen.size(), 1u);
    const SeenBox& box = closer.seen.front();
    QCOMPARE(box.text, QStringLiteral("생성 실패"));
    QCOMPARE(box.caption, Application()->Title());
    QVERIFY(!box.caption.isEmpty());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The rest of the handler was skipped; start-up goes on with the form as the main window.
    QVERIFY(!probeLog.createFinished);
    // Set by the handler just before it threw; the stored settings had put the form at 120.
    QCOMPARE(ProbeForm->Left(), 5);
    QCOMPARE(Application()->MainForm(), ProbeForm);
    bool shown = false;
    QCOMPARE(RunWith([&] {
                 shown = ProbeForm->isVisible();
                 ProbeForm->close();
             }),
             0);
    QVERIFY(shown);
}

void TstApplication::exceptionInConstructorIsReported()
{
    probeFailure = Failure::InConstructor;
    ModalBoxCloser closer;
    Application()->CreateForm(ProbeForm);
    QCOMPARE(closer.seen.size(), 1u);
    QCOMPARE(closer.seen.front().text, QStringLiteral("construction failed"));
    // The reference was set before the constructor ran, so CreateForm has to put it back to null
    // when construction fails; otherwise cleanup would delete a dead object.
    QCOMPARE(ProbeForm, nullptr);
    QCOMPARE(Application()->MainForm(), nullptr);
    QCOMPARE(probeLog.createRuns, 0);
}

void TstApplication::exceptionInClickHandlerIsReported()
{
    Application()->CreateForm(ProbeForm);
    int clicks = 0;
    // Only the first click throws. The second must pass quietly, which gives two clicks but a
    // single box.
    ProbeForm->button->OnClick = [&](const void* Sender) {
        QCOMPARE(Sender, static_cast<const void*>(ProbeForm->button));
        if (++clicks == 1)
            throw std::runtime_error("click failed");
    };
    ModalBoxCloser closer;
    const int exitCode = RunWith([&] {
        ProbeForm->button->click();
        ProbeForm->button->click(); // the loop went on after the box
        ProbeForm->close();
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(clicks, 2);
    QCOMPARE(closer.seen.size(), 1u);
    QCOMPARE(closer.seen.front().text, QStringLiteral("click failed"));
    QCOMPARE(closer.seen.front().icon, QMessageBox::Critical);
}

void TstApplication::exceptionInAnyEventHandlerIsReported()
{
    ThrowingWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    ModalBoxCloser closer;
    // The exception leaves keyPressEvent itself, with no OnClick or OnCreate call around it to
    // catch it, so it has to be caught where the application delivers events.
    QTest::keyClick(&widget, Qt::Key_A);
    QCOMPARE(closer.seen.size(), 1u);
    QCOMPARE(closer.seen.front().text, QStringLiteral("key handler failed"));
    // The application still handles events.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QVERIFY(QTest::qWaitFor([&ran] { return ran; }));
}

TAPPLICATION_TEST_MAIN(TstApplication)
#include "tst_application.moc"
