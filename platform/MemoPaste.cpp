#include "MemoPaste.h"

#include "PastePieces.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {

// A piece is sized to take about this long, short enough for the windows to paint between
// pieces well within a tenth of a second even when Qt's own storage grows in the middle of one,
// long enough that the turns of the event loop cost next to nothing.
constexpr qint64 kPieceNs = 25'000'000;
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

// Up while a long paste goes on. Escape and the window's close button do nothing: stopping
// half-way would leave half a paste.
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
        // A bar of its own: the dialog's setValue would turn the event loop once more.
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
    PasteWork(const QTextCursor& cursor, const QString& text)
        : cursor_(cursor), text_(text), removeStart_(cursor.selectionStart()),
          removeEnd_(cursor.selectionEnd()), total_(qint64{removeEnd_ - removeStart_} + text.size())
    {}

    bool Done() const { return removeEnd_ == removeStart_ && inserted_ == text_.size(); }
    qint64 Total() const { return total_; }
    qint64 DoneSoFar() const
    {
        return total_ - (removeEnd_ - removeStart_) - (text_.size() - inserted_);
    }
    const QTextCursor& Cursor() const { return cursor_; }

    // Does the next piece; true when the document told its layout about it at once, which it
    // does not inside an edit that someone else has open (Qt's drop wraps the paste in one).
    bool Step()
    {
        QElapsedTimer clock;
        clock.start();
        QTextDocument* document = cursor_.document();
        bool announced = false;
        const auto connection =
            QObject::connect(document, &QTextDocument::contentsChange, [&] { announced = true; });
        QTextCursor piece(cursor_);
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
            cursor_.insertText(text_.mid(inserted_, end - inserted_));
            inserted_ = end;
        }
        piece.endEditBlock();
        QObject::disconnect(connection);
        (removing ? removal_ : insertion_).Took(clock.nsecsElapsed());
        return announced;
    }

private:
    QTextCursor cursor_;
    const QString& text_;
    int removeStart_;
    int removeEnd_;
    qsizetype inserted_ = 0;
    qint64 total_;
    bool started_ = false;
    PieceSize removal_;
    PieceSize insertion_;
};

} // namespace

void PasteText(QPlainTextEdit& editor, const QString& text, std::chrono::nanoseconds noticeable)
{
    QPointer<QPlainTextEdit> alive(&editor);
    PasteWork work(editor.textCursor(), text);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<PasteProgress> progress;
    bool mayTurn = true;
    while (!work.Done()) {
        const bool announced = work.Step();
        // Inside someone else's edit the layout learns of the pieces only when that edit ends,
        // so the editor must not paint in between: the rest goes in without a turn.
        mayTurn = mayTurn && announced;
        if (work.Done() || !mayTurn)
            continue;
        // The whole paste estimated from the pace so far.
        if (!progress &&
            clock.nsecsElapsed() * work.Total() >= noticeable.count() * work.DoneSoFar())
            progress = std::make_unique<PasteProgress>(editor.window());
        if (progress) {
            progress->SetDone(work.DoneSoFar(), work.Total());
            QCoreApplication::processEvents();
            if (!alive)
                return;
        }
    }
    editor.setTextCursor(work.Cursor());
    editor.ensureCursorVisible();
}
