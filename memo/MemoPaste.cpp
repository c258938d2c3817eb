#include "MemoPaste.h"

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
#include <memory>
#include <optional>

namespace {

// A piece is sized to take about this long: short enough for the windows to paint between
// pieces well within a tenth of a second even on a busy machine and when Qt's own storage grows
// in the middle of one, long enough that the turns of the event loop cost next to nothing.
constexpr qint64 kPieceNs = 20'000'000;
constexpr int kProgressSteps = 1000;

// How many characters the next piece takes, following the pace of the pieces before it.
class PieceSize
{
public:
    qsizetype Chars() const { return chars_; }
    void Took(qint64 nanoseconds)
    {
        const double factor =
            static_cast<double>(kPieceNs) / static_cast<double>(std::max<qint64>(nanoseconds, 1));
        chars_ = std::clamp(
            static_cast<qsizetype>(static_cast<double>(chars_) * std::clamp(factor, 0.5, 2.0)),
            kFewest, kMost);
    }

private:
    static constexpr qsizetype kFewest = 4 * 1024;
    static constexpr qsizetype kMost = 4 * 1024 * 1024;
    qsizetype chars_ = 16 * 1024;
};

// Up while a long paste goes on. Escape and the window's close button do nothing.
class PasteProgress final : public QProgressDialog
{
public:
    explicit PasteProgress(QWidget* owner)
        : QProgressDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("pasteProgress"));
        setWindowTitle(QStringLiteral("붙여넣기"));
        setLabelText(QStringLiteral("붙여넣는 중…"));
        setCancelButton(nullptr);
        // A bar of its own: the dialog's setValue turns the event loop when it is modal.
        setBar(bar_);
        setRange(0, kProgressSteps);
        setAutoReset(false);
        setAutoClose(false);
        setWindowModality(Qt::ApplicationModal);
        show();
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
};

// The work of one paste: the selection to remove, from its end backwards, then the text to
// insert, each a piece at a time, all pieces one edit for the undo stack.
class PasteWork
{
public:
    PasteWork(const QTextCursor& cursor, QString text)
        : cursor_(cursor), text_(std::move(text)), removeStart_(cursor.selectionStart()),
          removeEnd_(cursor.selectionEnd()),
          total_(qint64{removeEnd_ - removeStart_} + text_.size())
    {}

    bool Done() const { return removeEnd_ == removeStart_ && inserted_ == text_.size(); }
    qint64 Total() const { return total_; }
    qint64 DoneSoFar() const
    {
        return total_ - (removeEnd_ - removeStart_) - (text_.size() - inserted_);
    }
    const QTextCursor& Cursor() const { return cursor_; }

    void Step()
    {
        QElapsedTimer clock;
        clock.start();
        QTextDocument* document = cursor_.document();
        QTextCursor piece(cursor_);
        // Every piece after the first joins the first one's edit, so that one undo takes the
        // whole paste back. Where the paste started inside an edit of Qt's own (a drop opens
        // one), the pieces after it join that edit.
        if (started_)
            piece.joinPreviousEditBlock();
        else
            piece.beginEditBlock();
        started_ = true;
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
    bool started_ = false;
    PieceSize removal_;
    PieceSize insertion_;
};

} // namespace

// While a paste goes on after Start returned, no window closes: the program must not end with
// half of the user's text put in. The modal dialog keeps the window manager's close requests
// away from the other windows already; this also holds for closes from inside the program.
class CloseRefusal final : public QObject
{
public:
    CloseRefusal() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

struct MemoPaste::Private
{
    Private(QPlainTextEdit& editor_, std::chrono::nanoseconds noticeable_)
        : editor(editor_), noticeable(noticeable_)
    {}

    QPlainTextEdit& editor;
    std::chrono::nanoseconds noticeable;
    std::optional<PasteWork> work;
    QPointer<PasteProgress> progress;
    std::optional<CloseRefusal> closeRefusal;
    QTimer pieces;

    void GoOnLater()
    {
        progress = new PasteProgress(editor.window());
        progress->SetDone(work->DoneSoFar(), work->Total());
        closeRefusal.emplace();
        pieces.start();
    }

    void Finish()
    {
        pieces.stop();
        closeRefusal.reset();
        editor.setTextCursor(work->Cursor());
        editor.ensureCursorVisible();
        work.reset();
        delete progress;
    }
};

MemoPaste::MemoPaste(QPlainTextEdit& editor, std::chrono::nanoseconds noticeable)
    : QObject(&editor), d_(std::make_unique<Private>(editor, noticeable))
{
    // Each later piece runs from the event loop once it has handled what came meanwhile, the
    // windows' paints among it.
    d_->pieces.setInterval(0);
    connect(&d_->pieces, &QTimer::timeout, this, [this] {
        d_->work->Step();
        if (d_->work->Done()) {
            d_->Finish();
            emit Finished();
            return;
        }
        d_->progress->SetDone(d_->work->DoneSoFar(), d_->work->Total());
    });
}

MemoPaste::~MemoPaste()
{
    delete d_->progress;
}

bool MemoPaste::Start(const QString& text)
{
    if (d_->work)
        return false;
    d_->work.emplace(d_->editor.textCursor(), text);
    PasteWork& work = *d_->work;
    QElapsedTimer clock;
    clock.start();
    while (!work.Done()) {
        work.Step();
        // The whole paste estimated from the pace so far.
        if (!work.Done() &&
            clock.nsecsElapsed() * work.Total() >= d_->noticeable.count() * work.DoneSoFar()) {
            d_->GoOnLater();
            return true;
        }
    }
    d_->Finish();
    return true;
}

bool MemoPaste::Running() const
{
    return d_->work.has_value();
}

void MemoPaste::SetNoticeable(std::chrono::nanoseconds noticeable)
{
    d_->noticeable = noticeable;
}
