// The memo's edit history without an editor: what Qt tells it (a step added, its undo or redo
// stack emptied), the edits the memo opens and closes, and the number of Qt's steps that each
// undo and redo must then take.
#include "EditGroups.h"

#include <QTest>

class TstEditGroups : public QObject
{
    Q_OBJECT

public:
    enum class Event
    {
        Added,       // Qt added an undo step
        Open,        // a long edit begins
        Close,       // and ends
        Undo,        // the user undoes: the steps it takes are recorded
        Redo,        // the user redoes: likewise
        UndoEmptied, // Qt has no step left to undo
        RedoEmptied, // Qt has no step left to redo
    };
    Q_ENUM(Event)

private slots:
    void stepsOfEachUndoAndRedo_data();
    void stepsOfEachUndoAndRedo();
};

using Event = TstEditGroups::Event;

void TstEditGroups::stepsOfEachUndoAndRedo_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QList<int>>("steps"); // taken by each Undo and Redo, in order
    QTest::addColumn<bool>("canUndo");     // at the end
    QTest::addColumn<bool>("canRedo");

    using enum Event;
    QTest::newRow("typed edits are one step each")
        << QList{Added, Added, Undo, Undo, Redo} << QList{1, 1, 1} << true << true;
    QTest::newRow("a long edit is all of its steps")
        << QList{Added, Open, Added, Added, Added, Close, Undo, Undo, Redo, Redo}
        << QList{3, 1, 1, 3} << true << false;
    QTest::newRow("a long edit that added no step of its own is the step it went into")
        << QList{Added, Open, Close, Undo} << QList{1} << false << true;
    QTest::newRow("an empty long edit between two typed ones leaves them apart")
        << QList{Added, Open, Close, Added, Undo, Undo} << QList{1, 1} << false << true;
    QTest::newRow("a new edit after an undo ends what could be redone")
        << QList{Added, Open, Added, Added, Close, Undo, Added, Undo, Undo} << QList{2, 1, 1}
        << false << true;
    QTest::newRow("a long edit opened after an undo ends what could be redone")
        << QList{Added, Added, Undo, Open, Added, Added, Close, Undo, Redo} << QList{1, 2, 2}
        << true << false;
    QTest::newRow("undone edits are redone oldest first")
        << QList{Open,  Added, Added, Close, Added, Open, Added, Added,
                 Added, Close, Undo,  Undo,  Undo,  Redo, Redo,  Redo}
        << QList{3, 1, 2, 2, 1, 3} << true << false;
    QTest::newRow("Qt's undo steps gone: nothing to undo, what was undone can be redone")
        << QList{Added, Added, Added, Undo, UndoEmptied, Redo} << QList{1, 1} << true << false;
    QTest::newRow("Qt's undo steps gone while a long edit is open: its steps are still to come")
        << QList{Added, Open, Added, UndoEmptied, Added, Close, Undo} << QList{2} << true << true;
    QTest::newRow("Qt's redo steps gone: nothing to redo")
        << QList{Added, Added, Undo, RedoEmptied} << QList{1} << true << false;
    QTest::newRow("everything undone and Qt's undo steps gone: all can be redone")
        << QList{Added, Open, Added, Added, Close, Undo, Undo, UndoEmptied, Redo, Redo}
        << QList{2, 1, 1, 2} << true << false;
    QTest::newRow("a close with no long edit open changes nothing")
        << QList{Added, Close, Added, Undo, Undo} << QList{1, 1} << false << true;
}

void TstEditGroups::stepsOfEachUndoAndRedo()
{
    QFETCH(QList<Event>, events);
    QFETCH(QList<int>, steps);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);

    EditGroups groups;
    QList<int> taken;
    for (const Event event : events) {
        switch (event) {
        case Event::Added:
            groups.Added();
            break;
        case Event::Open:
            groups.Open();
            break;
        case Event::Close:
            groups.Close();
            break;
        case Event::Undo:
            QVERIFY2(groups.CanUndo(), "an undo with nothing to undo");
            taken.append(groups.Undo());
            break;
        case Event::Redo:
            QVERIFY2(groups.CanRedo(), "a redo with nothing to redo");
            taken.append(groups.Redo());
            break;
        case Event::UndoEmptied:
            groups.UndoStackEmptied();
            break;
        case Event::RedoEmptied:
            groups.RedoStackEmptied();
            break;
        }
    }
    QCOMPARE(taken, steps);
    QCOMPARE(groups.CanUndo(), canUndo);
    QCOMPARE(groups.CanRedo(), canRedo);
}

QTEST_APPLESS_MAIN(TstEditGroups)
#include "tst_editgroups.moc"
