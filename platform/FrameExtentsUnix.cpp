#include "FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

class X11FrameExtents final : public FrameExtents, public QAbstractNativeEventFilter
{
public:
    X11FrameExtents(QWidget* widget, xcb_connection_t* connection, Listener listener)
        : widget_(widget), connection_(connection),
          window_(static_cast<xcb_window_t>(widget->winId())), listener_(std::move(listener)),
          extentsAtom_(InternAtom(connection, "_NET_FRAME_EXTENTS")),
          managerAtom_(InternAtom(connection, "_NET_SUPPORTING_WM_CHECK")),
          stateAtom_(InternAtom(connection, "WM_STATE"))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root_ = screen->root;
        screenSize_ = QSize(screen->width_in_pixels, screen->height_in_pixels);
        frame_ = ReadFrame();
        ReadClient();
        qApp->installNativeEventFilter(this);
        // A manager that was already there may be settling still and miss the first map, with
        // no change of its own for the window to see.
        AskAgainWhileMissed();
    }

    ~X11FrameExtents() override { qApp->removeNativeEventFilter(this); }
    X11FrameExtents(const X11FrameExtents&) = delete;
    X11FrameExtents& operator=(const X11FrameExtents&) = delete;

    std::optional<QMargins> Frame() const override { return frame_; }
    QRect Client() const override { return client_; }
    std::optional<QPoint> InFrame() const override { return inFrame_; }

    std::optional<QMargins> ReadFrame() override
    {
        const auto cookie =
            xcb_get_property(connection_, 0, window_, extentsAtom_, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::optional<QMargins> frame;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            // Left, right, top, bottom; CARDINALs, but a careless manager may mean them signed.
            const auto* sides = static_cast<const std::int32_t*>(xcb_get_property_value(reply));
            const QMargins reported(sides[0], sides[2], sides[1], sides[3]);
            if (Sensible(reported))
                frame = reported;
        }
        std::free(reply);
        return frame;
    }

    void Configure(const QRect& client) override
    {
        AllowEveryPixel();
        const std::array<std::uint32_t, 4> values{static_cast<std::uint32_t>(client.x()),
                                                  static_cast<std::uint32_t>(client.y()),
                                                  static_cast<std::uint32_t>(client.width()),
                                                  static_cast<std::uint32_t>(client.height())};
        xcb_configure_window(connection_, window_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values.data());
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e->window == root_ && e->atom == managerAtom_) {
                AskAgainWhileMissed();
                for (const std::chrono::milliseconds after : kManagerSettles)
                    QTimer::singleShot(after, widget_,
                                       [this] { listener_(Change::ManagerSettled); });
            }
            if (e->window == window_ && e->atom == extentsAtom_) {
                frame_ = e->state == XCB_PROPERTY_DELETE ? std::nullopt : ReadFrame();
                listener_(Change::Reported);
            }
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (e->window == window_) {
                ReadClient();
                listener_(Change::Reparented);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (e->window == window_)
                listener_(Change::Destroyed);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (e->window == window_) {
                ReadClient();
                listener_(Change::Configured);
            }
            break;
        }
        default:
            break;
        }
        return false; // Qt goes on to handle the event as well
    }

private:
    static constexpr std::array<std::chrono::milliseconds, 3> kManagerSettles{
        std::chrono::milliseconds(1000), std::chrono::milliseconds(3000),
        std::chrono::milliseconds(7000)};

    // Asks again every so often while the manager has still not taken the window, at most
    // `retries` times (a minute in all: a manager that has not settled by then never will).
    static constexpr int kMissedRetries = 30;
    static constexpr std::chrono::milliseconds kMissedRetryEvery{2000};

    // A window manager starting while the window maps may miss it (openbox does): the window
    // would never show. Once the manager has settled, ask again; a loaded machine may keep it
    // starting for seconds, so a window still missed after the last of these is asked for again
    // until the manager has it.
    void AskAgainWhileMissed()
    {
        for (const std::chrono::milliseconds after : kManagerSettles) {
            QTimer::singleShot(after, widget_, [this, after] {
                if (MapIfMissed() && after == kManagerSettles.back())
                    MapUntilManaged(kMissedRetries);
            });
        }
    }

    void MapUntilManaged(int retries)
    {
        if (retries == 0)
            return;
        QTimer::singleShot(kMissedRetryEvery, widget_, [this, retries] {
            if (MapIfMissed())
                MapUntilManaged(retries - 1);
        });
    }

    // Maps the window again when it should show but no manager has it; true when it did.
    bool MapIfMissed()
    {
        if (!widget_->isVisible())
            return false;
        const auto attributesCookie = xcb_get_window_attributes(connection_, window_);
        const auto stateCookie =
            xcb_get_property(connection_, 0, window_, stateAtom_, XCB_ATOM_ANY, 0, 1);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr);
        xcb_get_property_reply_t* state = xcb_get_property_reply(connection_, stateCookie, nullptr);
        const bool missed = attributes != nullptr && state != nullptr &&
                            attributes->map_state == XCB_MAP_STATE_UNMAPPED &&
                            state->type == XCB_ATOM_NONE;
        std::free(attributes);
        std::free(state);
        if (missed) {
            xcb_map_window(connection_, window_);
            xcb_flush(connection_);
        }
        return missed;
    }

    // Qt asks a scaled window to be sized in steps of its scale factor rounded (2 pixels at
    // 1.5, from a base size of -2), and window managers keep to the steps: no outer size of an
    // odd number of pixels. The window takes any size.
    void AllowEveryPixel()
    {
        constexpr std::uint32_t kResizeIncrement = 1U << 6;
        constexpr std::uint32_t kBaseSize = 1U << 8;
        constexpr int kFields = 18;
        const auto cookie = xcb_get_property(connection_, 0, window_, XCB_ATOM_WM_NORMAL_HINTS,
                                             XCB_ATOM_WM_SIZE_HINTS, 0, kFields);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        if (reply != nullptr && reply->format == 32 &&
            xcb_get_property_value_length(reply) == kFields * 4) {
            std::array<std::uint32_t, kFields> hints{};
            std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof(hints));
            if (hints[0] & (kResizeIncrement | kBaseSize)) {
                hints[0] &= ~(kResizeIncrement | kBaseSize);
                hints[9] = hints[10] = 1;  // the step, for managers that read it anyway
                hints[15] = hints[16] = 0; // the base size
                xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_,
                                    XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, kFields,
                                    hints.data());
            }
        }
        std::free(reply);
    }

    bool Sensible(const QMargins& frame) const
    {
        return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
               frame.left() + frame.right() < screenSize_.width() &&
               frame.top() + frame.bottom() < screenSize_.height();
    }

    // Where the client area is now: an event's own position may be relative to a frame.
    void ReadClient()
    {
        const auto geometryCookie = xcb_get_geometry(connection_, window_);
        const auto translateCookie = xcb_translate_coordinates(connection_, window_, root_, 0, 0);
        const auto treeCookie = xcb_query_tree(connection_, window_);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, geometryCookie, nullptr);
        xcb_translate_coordinates_reply_t* origin =
            xcb_translate_coordinates_reply(connection_, translateCookie, nullptr);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, treeCookie, nullptr);
        if (geometry != nullptr && origin != nullptr && tree != nullptr) {
            client_ = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
            inFrame_ = tree->parent == root_
                           ? std::nullopt
                           : std::optional<QPoint>(QPoint(geometry->x, geometry->y));
        }
        std::free(geometry);
        std::free(origin);
        std::free(tree);
    }

    QWidget* widget_;
    xcb_connection_t* connection_;
    xcb_window_t window_;
    Listener listener_;
    xcb_atom_t extentsAtom_;
    xcb_atom_t managerAtom_;
    xcb_atom_t stateAtom_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    QSize screenSize_;
    std::optional<QMargins> frame_;
    QRect client_;
    std::optional<QPoint> inFrame_;
};

} // namespace

bool FrameExtents::Reported()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && x11->connection() != nullptr;
}

std::unique_ptr<FrameExtents> FrameExtents::Watch(QWidget* window, Listener listener)
{
    if (!Reported())
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return std::make_unique<X11FrameExtents>(window, x11->connection(), std::move(listener));
}
