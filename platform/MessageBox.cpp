#include "MessageBox.h"

#include "Utf8Text.h"

#include <QMessageBox>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

namespace {

QMessageBox::StandardButtons ButtonsFor(std::uint32_t style)
{
    switch (style & 0x0Fu) {
    case 1:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 2:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
        return QMessageBox::Yes | QMessageBox::No;
    case 5:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(std::uint32_t style)
{
    switch (style & 0xF0u) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The button that Return presses: the first, or the second or third where the style says so.
QMessageBox::StandardButton DefaultButtonFor(std::uint32_t style)
{
    std::vector<QMessageBox::StandardButton> inOrder;
    const QMessageBox::StandardButtons buttons = ButtonsFor(style);
    for (const QMessageBox::StandardButton button :
         {QMessageBox::Ok, QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore,
          QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        if (buttons & button)
            inOrder.push_back(button);
    }
    const std::size_t wanted = (style & 0xF00u) >> 8;
    return inOrder[wanted < inOrder.size() ? wanted : 0];
}

int WindowsIdOf(int button)
{
    constexpr std::array<std::pair<QMessageBox::StandardButton, int>, 7> kIds{{
        {QMessageBox::Ok, 1},
        {QMessageBox::Cancel, 2},
        {QMessageBox::Abort, 3},
        {QMessageBox::Retry, 4},
        {QMessageBox::Ignore, 5},
        {QMessageBox::Yes, 6},
        {QMessageBox::No, 7},
    }};
    for (const auto& [standard, id] : kIds) {
        if (standard == button)
            return id;
    }
    return 2; // closed without a button of its own: as Cancel
}

} // namespace

int MessageBox(WindowHandle owner, std::string_view utf8Text, std::string_view utf8Caption,
               std::uint32_t style)
{
    auto* parent = static_cast<QWidget*>(owner);
    QMessageBox box(IconFor(style), FromUtf8(utf8Caption), FromUtf8(utf8Text), ButtonsFor(style),
                    parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    // Made window-modal, a message box turns into a sheet, which Qt's Wayland decorations leave
    // without a title bar: no caption, and nothing to move it by. A dialog it stays.
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // Return presses the default button even when the box came up amid fast input and the
    // window system's focus reached it before any of its buttons took the keyboard focus.
    box.setDefaultButton(DefaultButtonFor(style));
    return WindowsIdOf(box.exec());
}
