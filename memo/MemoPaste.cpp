#include "MemoPaste.h"

#include "EditGroups.h"
#include "LongEditRunner.h"
#include "PastePieces.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {

// How many characters the next piece takes, following the pace of the pieces before it.
class PieceSize
{
public:
    explicit PieceSize(qsizetype most = kMost) : most_(most) {}
    qsizetype Chars() const { return chars_; }
    void Took(qint64 nanoseconds)
    {
        const double factor = static_cast<double>(LongEditRunner::kPieceNs) /
                              static_cast<double>(std::max<qint64>(nanoseconds, 1));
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
    Private(MemoPaste& owner, QPlainTextEdit& editor_, std::chrono::nanoseconds noticeable)
        : editor(editor_), runner(new LongEditRunner(editor_, noticeable, &owner))
    {}

    QPlainTextEdit& editor;
    LongEditRunner* runner;
    QPointer<QTextDocument> followed;
    EditGroups groups;
};

MemoPaste::MemoPaste(QPlainTextEdit& editor, std::chrono::nanoseconds noticeable)
    : QObject(&editor), d_(std::make_unique<Private>(*this, editor, noticeable))
{
    Follow(*editor.document());
    // Every edit ends its group of Qt's undo steps, however it went.
    connect(d_->runner, &LongEditRunner::Ended, this, [this] { d_->groups.Close(); });
    connect(d_->runner, &LongEditRunner::WentOnLater, this, &MemoPaste::WentOnLater);
    connect(d_->runner, &LongEditRunner::Finished, this, &MemoPaste::Finished);
}

MemoPaste::~MemoPaste() = default;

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
    if (Running())
        return false;
    d_->groups.Open();
    return d_->runner->Run(std::make_unique<PasteWork>(d_->editor.textCursor(), text));
}

bool MemoPaste::Undo()
{
    if (Running() || !d_->groups.CanUndo())
        return false;
    return d_->runner->Run(std::make_unique<HistoryWork>(d_->editor, true, d_->groups.Undo(),
                                                         d_->runner->UnnoticedPieceNs()));
}

bool MemoPaste::Redo()
{
    if (Running() || !d_->groups.CanRedo())
        return false;
    return d_->runner->Run(std::make_unique<HistoryWork>(d_->editor, false, d_->groups.Redo(),
                                                         d_->runner->UnnoticedPieceNs()));
}

bool MemoPaste::Running() const
{
    return d_->runner->Running();
}

void MemoPaste::SetNoticeable(std::chrono::nanoseconds noticeable)
{
    d_->runner->SetNoticeable(noticeable);
}
