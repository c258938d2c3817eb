#include "MemoPaste.h"

#include "EditGroups.h"
#include "LongEditInput.h"
#include "PastePieces.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>

namespace {

// A piece is sized to take about this long: short enough for the windows to paint between
// pieces well within a tenth of a second even on a busy machine and when Qt's own storage grows
// in the middle of one, long enough that the turns of the event loop cost next to nothing.
constexpr qint64 kPieceNs = 20'000'000;
// The most that pieces may take one after another inside the call that started the edit: the
// windows paint once it returns, and a pause the user notices begins at about a tenth of a second.
constexpr qint64 kInCallNs = 50'000'000;
constexpr int kProgressSteps = 1000;

// How many characters the next piece takes, following the pace of the pieces before it.
class PieceSize
{
public:
    explicit PieceSize(qsizetype most = kMost) : most_(most) {}
    qsizetype Chars() const { return chars_; }
    void Took(qint64 nanoseconds)
    {
        const double factor =
            static_cast<double>(kPieceNs) / static_cast<double>(std::max<qint64>(nanoseconds, 1));
        chars_ = std::clamp(
            static_cast<qsizetype>(static_cast<double>(chars_) * std::clamp(factor, 0.5, 2.0)),
            kFewest, most_);
    }

private:
    static constexpr qsizetype kMost = 4 * 1024 * 1024;
    static constexpr qsizetype kFewest = 4 * 1024;
    qsizetype most_;
    qsizetype chars_ = 16 * 1024;
};

// Removing is many times faster than putting the same text back, which is what each removed
// piece's own undo step does: a removed piece is kept to what goes back in well within a piece's
// time, however fast the removal itself goes.
constexpr qsizetype kMostRemovedChars = 64 * 1024;

// Up while a long paste goes on. Escape and the window's close button do nothing. Its window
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
        winId();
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

// A long edit that goes a piece at a time.
class PieceWork
{
public:
    virtual ~PieceWork() = default;
    virtual bool Done() const = 0;
    virtual qint64 Total() const = 0;
    virtual qint64 DoneSoFar() const = 0;
    virtual void Step() = 0;
    // What the progress dialog says while the work goes on.
    virtual QString Label() const = 0;
    // Leaves the editor as the work's end wants it.
    virtual void Finish(QPlainTextEdit& editor) = 0;
};

// The work of one paste: the selection to remove, from its end backwards, then the text to
// insert, each a piece at a time. Each piece is an undo step of Qt's own; the pieces together
// are one edit of the memo's history (EditGroups).
class PasteWork final : public PieceWork
{
public:
    PasteWork(const QTextCursor& cursor, QString text)
        : cursor_(cursor), text_(std::move(text)), removeStart_(cursor.selectionStart()),
          removeEnd_(cursor.selectionEnd()),
          total_(qint64{removeEnd_ - removeStart_} + text_.size())
    {}

    bool Done() const override { return removeEnd_ == removeStart_ && inserted_ == text_.size(); }
    qint64 Total() const override { return total_; }
    qint64 DoneSoFar() const override
    {
        return total_ - (removeEnd_ - removeStart_) - (text_.size() - inserted_);
    }
    QString Label() const override { return QStringLiteral("붙여넣는 중…"); }
    void Finish(QPlainTextEdit& editor) override
    {
        editor.setTextCursor(cursor_);
        editor.ensureCursorVisible();
    }

    void Step() override
    {
        QElapsedTimer clock;
        clock.start();
        QTextDocument* document = cursor_.document();
        QTextCursor piece(cursor_);
        // Inside an edit of Qt's own (a drop opens one) the first piece is part of that edit.
        piece.beginEditBlock();
        const bool removing = removeEnd_ > removeStart_;
        if (removing) {
            const int from =
                paste_pieces::RemovalStart(*document, removeStart_, removeEnd_, removal_.Chars());
            piece.setPosition(from);
            piece.setPosition(removeEnd_, QTextCursor::KeepAnchor);
            piece.removeSelectedText();
            removeEnd_ = from;
        } else {
            const qsizetype end = paste_pieces::InsertionEnd(text_, inserted_, insertion_.Chars());
            if (inserted_ == 0)
                cursor_.clearSelection(); // the selection is gone: insert where it was
            cursor_.insertText(QStringView(text_).sliced(inserted_, end - inserted_).toString());
            inserted_ = end;
        }
        piece.endEditBlock();
        (removing ? removal_ : insertion_).Took(clock.nsecsElapsed());
    }

private:
    QTextCursor cursor_;
    QString text_;
    int removeStart_;
    int removeEnd_;
    qsizetype inserted_ = 0;
    qint64 total_;
    PieceSize removal_{kMostRemovedChars};
    PieceSize insertion_;
};

// Undoing or redoing one edit of the memo's history: as many of Qt's undo steps as the edit
// took, as many at a time as fit in `pieceNs`.
class HistoryWork final : public PieceWork
{
public:
    HistoryWork(QPlainTextEdit& editor, bool undo, int steps, qint64 pieceNs)
        : editor_(editor), undo_(undo), steps_(steps), pieceNs_(pieceNs)
    {}

    bool Done() const override { return done_ == steps_; }
    qint64 Total() const override { return steps_; }
    qint64 DoneSoFar() const override { return done_; }
    QString Label() const override
    {
        return undo_ ? QStringLiteral("실행 취소 중…") : QStringLiteral("다시 실행 중…");
    }
    void Finish(QPlainTextEdit& editor) override { editor.ensureCursorVisible(); }

    void Step() override
    {
        QElapsedTimer clock;
        clock.start();
        do {
            undo_ ? editor_.undo() : editor_.redo();
            ++done_;
        } while (done_ < steps_ && clock.nsecsElapsed() < pieceNs_);
    }

private:
    QPlainTextEdit& editor_;
    bool undo_;
    int steps_;
    qint64 pieceNs_;
    int done_ = 0;
};

} // namespace

struct MemoPaste::Private
{
    Private(QPlainTextEdit& editor_, std::chrono::nanoseconds noticeable_)
        : editor(editor_), noticeable(noticeable_)
    {}

    QPlainTextEdit& editor;
    std::chrono::nanoseconds noticeable;
    QPointer<QTextDocument> followed;
    EditGroups groups;
    std::unique_ptr<PieceWork> work;
    QPointer<PasteProgress> progress;
    std::unique_ptr<LongEditInput> input;
    // While input kept during one long edit is handed on, where it goes: a key of it that
    // starts another long edit keeps the rest for the same widget.
    QPointer<QWidget> handingOnTo;
    QTimer pieces;
    QElapsedTimer started; // since the work began

    // Does the work's first pieces inside the call while the whole promises to take less than
    // what may go in one call, then leaves the rest to the event loop; true when it is done.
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

    // A piece of an undo or redo never takes what counts as noticeable.
    qint64 HistoryPieceNs() const { return std::min<qint64>(kPieceNs, noticeable.count()); }

    void GoOnLater()
    {
        QWidget* typingTo = handingOnTo ? handingOnTo.data() : TypingTarget();
        progress = new PasteProgress(editor.window(), work->Label());
        input = std::make_unique<LongEditInput>(typingTo, progress);
        progress->SetDone(work->DoneSoFar(), work->Total());
        ShowProgressWhenNoticeable();
        pieces.start();
    }

    // Where the user was typing as the long edit began; the memo when that was a menu.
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
        groups.Close();
        delete progress;
    }
};

MemoPaste::MemoPaste(QPlainTextEdit& editor, std::chrono::nanoseconds noticeable)
    : QObject(&editor), d_(std::make_unique<Private>(editor, noticeable))
{
    Follow(*editor.document());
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

MemoPaste::~MemoPaste()
{
    delete d_->progress;
}

void MemoPaste::Follow(QTextDocument& document)
{
    if (d_->followed)
        disconnect(d_->followed, nullptr, this, nullptr);
    d_->followed = &document;
    d_->groups = EditGroups();
    connect(&document, &QTextDocument::undoCommandAdded, this, [this] { d_->groups.Added(); });
    // Qt empties its stacks on a new text and its redo stack on a new edit; an undo stack that
    // runs empty has nothing left of any edit.
    connect(&document, &QTextDocument::undoAvailable, this, [this](bool available) {
        if (!available)
            d_->groups.UndoStackEmptied();
    });
    connect(&document, &QTextDocument::redoAvailable, this, [this](bool available) {
        if (!available)
            d_->groups.RedoStackEmptied();
    });
}

bool MemoPaste::Start(const QString& text)
{
    if (d_->work)
        return false;
    d_->groups.Open();
    d_->work = std::make_unique<PasteWork>(d_->editor.textCursor(), text);
    if (!d_->Run())
        emit WentOnLater();
    return true;
}

bool MemoPaste::Undo()
{
    if (d_->work || !d_->groups.CanUndo())
        return false;
    d_->work =
        std::make_unique<HistoryWork>(d_->editor, true, d_->groups.Undo(), d_->HistoryPieceNs());
    if (!d_->Run())
        emit WentOnLater();
    return true;
}

bool MemoPaste::Redo()
{
    if (d_->work || !d_->groups.CanRedo())
        return false;
    d_->work =
        std::make_unique<HistoryWork>(d_->editor, false, d_->groups.Redo(), d_->HistoryPieceNs());
    if (!d_->Run())
        emit WentOnLater();
    return true;
}

bool MemoPaste::Running() const
{
    return d_->work != nullptr;
}

void MemoPaste::SetNoticeable(std::chrono::nanoseconds noticeable)
{
    d_->noticeable = noticeable;
}
