#include "MemoPaste.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {

// About 25 ms of Qt's insertion on a desktop of today: short enough for the windows to paint
// between pieces, long enough that the turns cost next to nothing. Qt removes text about four
// times as fast as it inserts it.
constexpr qsizetype kPieceChars = 64 * 1024;
constexpr int kRemovalChars = 256 * 1024;
constexpr int kProgressSteps = 1000;

// Where the piece of `text` from `from` ends: after its last line break within the piece size,
// or, in a line longer than that, at the piece size, keeping a surrogate pair and a carriage
// return with its line feed together.
qsizetype InsertionEnd(const QString& text, qsizetype from)
{
    if (text.size() - from <= kPieceChars)
        return text.size();
    const qsizetype limit = from + kPieceChars;
    const qsizetype lineFeed = text.lastIndexOf(u'\n', limit - 1);
    if (lineFeed >= from)
        return lineFeed + 1;
    if (text.at(limit - 1).isHighSurrogate())
        return limit - 1;
    if (text.at(limit - 1) == u'\r' && text.at(limit) == u'\n')
        return limit + 1;
    return limit;
}

// Where the piece of the selection that ends at `end` starts, the selection starting at
// `start`: at the start of a line where the lines are short, within a long line at the piece
// size, keeping a surrogate pair together.
int RemovalStart(const QTextDocument& document, int start, int end)
{
    if (end - start <= kRemovalChars)
        return start;
    const int limit = end - kRemovalChars;
    int from = document.findBlock(limit).position();
    if (end - from > 2 * kRemovalChars) {
        from = limit;
        if (document.characterAt(from).isLowSurrogate())
            --from;
    }
    return std::max(from, start);
}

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
        setRange(0, kProgressSteps);
        setAutoReset(false);
        setAutoClose(false);
        setWindowModality(Qt::ApplicationModal);
        show();
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void reject() override {}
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
        if (removeEnd_ > removeStart_) {
            const int from = RemovalStart(*document, removeStart_, removeEnd_);
            piece.setPosition(from);
            piece.setPosition(removeEnd_, QTextCursor::KeepAnchor);
            piece.removeSelectedText();
            removeEnd_ = from;
        } else {
            const qsizetype end = InsertionEnd(text_, inserted_);
            if (inserted_ == 0)
                cursor_.clearSelection(); // the selection is gone: insert where it was
            cursor_.insertText(text_.mid(inserted_, end - inserted_));
            inserted_ = end;
        }
        piece.endEditBlock();
        QObject::disconnect(connection);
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
        // so the editor must not paint in between: the rest goes in at once.
        mayTurn = mayTurn && announced;
        if (work.Done() || !mayTurn)
            continue;
        // The whole paste estimated from the pace so far.
        if (!progress &&
            clock.nsecsElapsed() * work.Total() >= noticeable.count() * work.DoneSoFar())
            progress = std::make_unique<PasteProgress>(editor.window());
        if (progress) {
            progress->setValue(static_cast<int>(kProgressSteps * work.DoneSoFar() / work.Total()));
            QCoreApplication::processEvents();
            if (!alive)
                return;
        }
    }
    editor.setTextCursor(work.Cursor());
    editor.ensureCursorVisible();
}
