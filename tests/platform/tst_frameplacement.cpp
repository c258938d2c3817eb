// How a window keeps its outer frame on the place the program asked for while a window manager
// frames it, frames it anew and hands it on, told by a window manager of the test's own that
// carries out what the window asks when the test says so: one request per new frame, none for
// a report that makes no sense or repeats the last one, none once the user has moved the window.
#include "FramePlacement.h"

#include <QList>
#include <QTest>
#include <optional>

namespace {

constexpr QRect kStored(350, 0, 574, 414);
constexpr QMargins kOpenbox(1, 20, 1, 5);
constexpr QMargins kIceWm(5, 24, 5, 5);

// What happens to the window, in order.
enum class Event
{
    Report,         // the manager reports `frame` (nothing: a report that makes no sense)
    Reframe,        // the manager takes the window into a new frame, keeping the client in place
    Carry,          // the manager carries out the window's last request
    Drop,           // the manager drops the window's last request, as a starting manager may
    ManagerSettled, // a moment after a manager took over
    UserMoves,      // the user moves the frame `by`
    ManagerShifts,  // the manager moves the client inside its frame by `by`, as one that ends
    ManagerPlaces,  // the manager moves the frame by `by` on its own, the request still to come
};

enum class Placed
{
    AsAsked,
    ByUser,
};

struct Step
{
    Event event;
    std::optional<QMargins> frame;
    QPoint by;
};

using Steps = QList<Step>;

class FakeManager final : public FrameExtents
{
public:
    explicit FakeManager(QRect client) : client_(client) {}

    std::optional<QMargins> Frame() const override { return frame_; }
    std::optional<QMargins> ReadFrame() override { return frame_; }
    QRect Client() const override { return client_; }
    std::optional<QPoint> InFrame() const override { return inFrame_; }
    void Configure(const QRect& client) override
    {
        ++requests_;
        pending_ = client;
    }

    std::optional<QMargins> frame_;
    QRect client_;
    std::optional<QPoint> inFrame_;
    std::optional<QRect> pending_;
    int requests_ = 0;
};

} // namespace

Q_DECLARE_METATYPE(Placed)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Steps)

class TstFramePlacement : public QObject
{
    Q_OBJECT

private slots:
    void followsTheFrame_data();
    void followsTheFrame();
};

void TstFramePlacement::followsTheFrame_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("requests"); // how many times the window asked to be configured
    QTest::addColumn<QRect>("client"); // where the client area is at the end
    QTest::addColumn<Placed>("placed");

    const Step openbox{Event::Report, kOpenbox, {}};
    const Step icewm{Event::Report, kIceWm, {}};
    const Step nonsense{Event::Report, std::nullopt, {}};
    const Step carry{Event::Carry, {}, {}};
    const Step reframe{Event::Reframe, {}, {}};
    const Step settled{Event::ManagerSettled, {}, {}};
    const QRect inOpenbox = kStored.marginsRemoved(kOpenbox);
    const QRect inIceWm = kStored.marginsRemoved(kIceWm);

    QTest::newRow("a late frame: placed for it once")
        << Steps{openbox, carry} << 1 << inOpenbox << Placed::AsAsked;
    QTest::newRow("the same report again: no further request")
        << Steps{openbox, carry, openbox, openbox} << 1 << inOpenbox << Placed::AsAsked;
    QTest::newRow("a report that makes no sense: left where it is")
        << Steps{nonsense} << 0 << kStored << Placed::AsAsked;
    QTest::newRow("a frame wider than the window: no place fits, left where it is")
        << Steps{{Event::Report, QMargins(300, 20, 300, 5), {}}} << 0 << kStored << Placed::AsAsked;
    QTest::newRow("nonsense after a frame: stays placed for the last good one")
        << Steps{openbox, carry, nonsense} << 1 << inOpenbox << Placed::AsAsked;
    QTest::newRow("a new frame (re-decorated): placed again")
        << Steps{openbox, carry, icewm, carry} << 2 << inIceWm << Placed::AsAsked;
    QTest::newRow("a new manager, the same frame, the client still in place: nothing to ask")
        << Steps{openbox, carry, reframe, openbox} << 1 << inOpenbox << Placed::AsAsked;
    QTest::newRow("a manager that ends shifts the client, the next one frames it: placed again")
        << Steps{openbox, carry,   {Event::ManagerShifts, {}, QPoint(-1, -20)},
                 reframe, openbox, carry}
        << 2 << inOpenbox << Placed::AsAsked;
    QTest::newRow("moved by the user: left there when a new frame comes")
        << Steps{openbox, carry, {Event::UserMoves, {}, QPoint(70, 300)}, reframe, icewm} << 1
        << inOpenbox.translated(70, 300) << Placed::ByUser;
    QTest::newRow("a request dropped by a starting manager: asked once more")
        << Steps{openbox, {Event::Drop, {}, {}}, settled, carry} << 2 << inOpenbox
        << Placed::AsAsked;
    // A manager that keeps a window on the screen moves one standing partly off it.
    const Step keptOnScreen{Event::ManagerPlaces, {}, QPoint(-106, 0)};
    const Step drop{Event::Drop, {}, {}};
    QTest::newRow("placed elsewhere by the manager after the request: asked once more")
        << Steps{openbox, keptOnScreen, carry} << 2 << inOpenbox << Placed::AsAsked;
    QTest::newRow("a manager that keeps placing it elsewhere: asked only once more")
        << Steps{openbox, drop, keptOnScreen, drop, {Event::ManagerPlaces, {}, QPoint(-5, 0)}} << 2
        << kStored.translated(-111, 0) << Placed::AsAsked;
    QTest::newRow("a request carried out: not asked again when the manager settles")
        << Steps{openbox, carry, settled} << 1 << inOpenbox << Placed::AsAsked;
}

void TstFramePlacement::followsTheFrame()
{
    QFETCH(Steps, steps);
    QFETCH(int, requests);
    QFETCH(QRect, client);
    QFETCH(Placed, placed);

    // Shown with no frame known: the client area takes the stored outer rectangle.
    auto owned = std::make_unique<FakeManager>(kStored);
    FakeManager& manager = *owned;
    FramePlacement placement;
    placement.Attach(std::move(owned));
    placement.PlaceFrame(kStored);
    QCOMPARE(manager.requests_, 0);

    for (const Step& step : steps) {
        switch (step.event) {
        case Event::Report:
            manager.frame_ = step.frame;
            placement.Changed(FrameExtents::Change::Reported);
            break;
        case Event::Reframe:
            manager.inFrame_ =
                manager.frame_ ? QPoint(manager.frame_->left(), manager.frame_->top()) : QPoint();
            placement.Changed(FrameExtents::Change::Reparented);
            break;
        case Event::Carry:
            QVERIFY(manager.pending_.has_value());
            manager.client_ = *manager.pending_;
            manager.pending_.reset();
            placement.Changed(FrameExtents::Change::Configured);
            break;
        case Event::Drop:
            QVERIFY(manager.pending_.has_value());
            manager.pending_.reset();
            break;
        case Event::ManagerSettled:
            placement.Changed(FrameExtents::Change::ManagerSettled);
            break;
        case Event::UserMoves:
            manager.client_.translate(step.by);
            placement.Changed(FrameExtents::Change::Configured);
            break;
        case Event::ManagerPlaces:
            manager.client_.translate(step.by);
            placement.Changed(FrameExtents::Change::Configured);
            break;
        case Event::ManagerShifts:
            manager.client_.translate(step.by);
            manager.inFrame_ = manager.inFrame_.value_or(QPoint()) + step.by;
            placement.Changed(FrameExtents::Change::Configured);
            break;
        }
    }
    QCOMPARE(manager.requests_, requests);
    QVERIFY2(!manager.pending_.has_value(), "a request is still waiting");
    QCOMPARE(manager.client_, client);
    QCOMPARE(placement.UserPlaced(), placed == Placed::ByUser);
    // Where the form says its frame is: as asked, or where the user put it.
    QCOMPARE(placement.Frame(), placed == Placed::ByUser
                                    ? client.marginsAdded(manager.frame_.value_or(QMargins()))
                                    : kStored);
}

QTEST_APPLESS_MAIN(TstFramePlacement)
#include "tst_frameplacement.moc"
