#include "LongEditRunner.h"

#include "LongEditInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <deque>

namespace {

// The most that pieces may take one after another inside the call that started the edit: the
// windows paint once it returns, and a pause the user notices begins at about a tenth of a second.
constexpr qint64 kInCallNs = 50'000'000;
constexpr int kProgressSteps = 1000;

// Up while a long edit goes on. Escape and the window's close button do nothing. Its window
// exists from the start of the work that goes on from the event loop, shown or not: it is how
// another program (an assistive tool, a test) tells that an edit is under way.
class PasteProgress final : public QProgressDialog
{
public:
    PasteProgress(QWidget* owner, const QString& label)
        // A title with the system menu, whose icon the title bar shows on Windows; a close
        // request from it is refused as any other.
        : QProgressDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint)
    {
        setObjectName(QStringLiteral("pasteProgress"));
        setWindowTitle(QStringLiteral("붙여넣기"));
        setLabelText(label);
        setCancelButton(nullptr);
        // A bar of its own: the dialog's setValue would turn the event loop were it modal.
        setBar(bar_);
        setRange(0, kProgressSteps);
        setAutoReset(false);
        setAutoClose(false);
        // create(), not winId(): asking for the native handle makes the dialog's siblings, every
        // widget of the owner's window, native windows of their own too.
        create();
    }

    // Shows the dialog: only the work decides when, never the dialog's own clock (a progress
    // dialog shows itself some seconds after it was made).
    void Reveal()
    {
        revealed_ = true;
        show();
    }
    void setVisible(bool visible) override
    {
        if (!visible || revealed_)
            QProgressDialog::setVisible(visible);
    }

    void SetDone(qint64 done, qint64 total)
    {
        bar_->setValue(static_cast<int>(kProgressSteps * done / std::max<qint64>(total, 1)));
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void reject() override {}

private:
    QProgressBar* bar_ = new QProgressBar(this);
    bool revealed_ = false;
};

} // namespace

struct LongEditRunner::Private
{
    Private(LongEditRunner& owner, QPlainTextEdit& editor_, std::chrono::nanoseconds noticeable_)
        : q(owner), editor(editor_), noticeable(noticeable_)
    {}

    LongEditRunner& q;
    QPlainTextEdit& editor;
    std::chrono::nanoseconds noticeable;
    std::unique_ptr<PieceWork> work;
    QPointer<PasteProgress> progress;
    std::unique_ptr<LongEditInput> input;
    // While input kept during one long edit is handed on, where it goes: a key of it that
    // starts another long edit keeps the rest for the same widget.
    QPointer<QWidget> handingOnTo;
    QTimer pieces;
    QElapsedTimer started; // since the work began

    bool Run()
    {
        started.start();
        const qint64 inCall = std::min<qint64>(kInCallNs, noticeable.count());
        while (!work->Done()) {
            work->Step();
            if (!work->Done() && EstimatedTotalNs() >= inCall) {
                GoOnLater();
                return false;
            }
        }
        Finish();
        return true;
    }

    // The whole work estimated from the pace so far.
    qint64 EstimatedTotalNs() const
    {
        const double pace = static_cast<double>(started.nsecsElapsed()) /
                            static_cast<double>(std::max<qint64>(work->DoneSoFar(), 1));
        return static_cast<qint64>(pace * static_cast<double>(work->Total()));
    }

    // Work that goes on from the event loop shows its dialog once it has taken, or promises to
    // take, what a user takes for the program being stuck; a shorter one ends unseen.
    void ShowProgressWhenNoticeable()
    {
        if (progress && !progress->isVisible() &&
            std::max(started.nsecsElapsed(), EstimatedTotalNs()) >= noticeable.count())
            progress->Reveal();
    }

    void GoOnLater()
    {
        QWidget* typingTo = handingOnTo ? handingOnTo.data() : TypingTarget();
        progress = new PasteProgress(editor.window(), work->Label());
        input = std::make_unique<LongEditInput>(typingTo, progress);
        progress->SetDone(work->DoneSoFar(), work->Total());
        ShowProgressWhenNoticeable();
        pieces.start();
    }

    // Where the user was typing as the long edit began; the editor when that was a menu.
    QWidget* TypingTarget() const
    {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && focused->window()->windowType() != Qt::Popup ? focused
                                                                                  : &editor;
    }

    // Hands what was typed during the long edit that just ended to its widget, in order; what
    // follows a key that starts another long edit waits for that one's end in turn.
    void HandOn(std::unique_ptr<LongEditInput> typed)
    {
        std::deque<std::unique_ptr<QEvent>> events = typed->Take();
        handingOnTo = typed->Target();
        typed.reset();
        while (!events.empty() && handingOnTo) {
            if (work) {
                input->KeepFirst(std::move(events));
                break;
            }
            const std::unique_ptr<QEvent> event = std::move(events.front());
            events.pop_front();
            QCoreApplication::sendEvent(handingOnTo, event.get());
        }
        handingOnTo = nullptr;
    }

    void Finish()
    {
        pieces.stop();
        work->Finish(editor);
        work.reset();
        emit q.Ended();
        delete progress;
    }
};

LongEditRunner::LongEditRunner(QPlainTextEdit& editor, std::chrono::nanoseconds noticeable,
                               QObject* parent)
    : QObject(parent), d_(std::make_unique<Private>(*this, editor, noticeable))
{
    // Each later piece runs from the event loop once it has handled what came meanwhile, the
    // windows' paints among it.
    d_->pieces.setInterval(0);
    connect(&d_->pieces, &QTimer::timeout, this, [this] {
        d_->work->Step();
        if (d_->work->Done()) {
            std::unique_ptr<LongEditInput> typed = std::move(d_->input);
            d_->Finish();
            emit Finished();
            d_->HandOn(std::move(typed));
            return;
        }
        d_->progress->SetDone(d_->work->DoneSoFar(), d_->work->Total());
        d_->ShowProgressWhenNoticeable();
    });
}

LongEditRunner::~LongEditRunner()
{
    delete d_->progress;
}

bool LongEditRunner::Run(std::unique_ptr<PieceWork> work)
{
    if (d_->work)
        return false;
    d_->work = std::move(work);
    if (!d_->Run())
        emit WentOnLater();
    return true;
}

bool LongEditRunner::Running() const
{
    return d_->work != nullptr;
}

qint64 LongEditRunner::UnnoticedPieceNs() const
{
    return std::min<qint64>(kPieceNs, d_->noticeable.count());
}

void LongEditRunner::SetNoticeable(std::chrono::nanoseconds noticeable)
{
    d_->noticeable = noticeable;
}
