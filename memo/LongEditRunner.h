#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>

class QPlainTextEdit;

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

// Runs an editor's long edits, one at a time, a piece after another. As long as the whole edit
// promises to take less than a twentieth of a second (estimated from the pace of its first
// pieces), the pieces go in at once, inside the call. A longer edit leaves the rest to the
// program's own event loop: Run returns, and each later piece runs from a timer, with the
// windows painting in between, so that no pause reaches the tenth of a second a user notices.
// Once it has taken or promises to take `noticeable` (from about half a second a user takes the
// program for stuck) it shows a progress dialog titled "붙여넣기" with the work's label. Clicks
// and drops meanwhile are refused; what the user types is kept and handed, in order, to the
// widget that had the focus once the edit is over (LongEditInput). The caller that asked for
// the edit (a key, a menu's action, a drop) is gone from the stack by then, so the event loop
// may delete or re-enter it freely. The dialog has no way to stop the edit: stopping half-way
// would leave half an edit.
class LongEditRunner final : public QObject
{
    Q_OBJECT

public:
    // A piece is sized to take about this long: short enough for the windows to paint between
    // pieces well within a tenth of a second even on a busy machine and when Qt's own storage
    // grows in the middle of one, long enough that the turns of the event loop cost next to
    // nothing.
    static constexpr qint64 kPieceNs = 20'000'000;

    // Edits `editor`'s text; owned by `parent`.
    LongEditRunner(QPlainTextEdit& editor, std::chrono::nanoseconds noticeable, QObject* parent);
    ~LongEditRunner() override;

    // Starts `work`; false, doing nothing, while an earlier edit is still under way.
    bool Run(std::unique_ptr<PieceWork> work);
    // True from a Run that did not finish inside the call until its last piece is in.
    bool Running() const;
    // The time a piece that must never be noticed may take.
    qint64 UnnoticedPieceNs() const;
    void SetNoticeable(std::chrono::nanoseconds noticeable);

signals:
    // A Run returned with the rest of its work left to the event loop.
    void WentOnLater();
    // The work's last piece is in and its Finish done, inside the call or later.
    void Ended();
    // After Ended, for work that went on after its call returned; before what was typed
    // meanwhile is handed on.
    void Finished();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};
