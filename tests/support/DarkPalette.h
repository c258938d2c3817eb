#pragma once

// A dark palette as desktops set it up for Qt's Fusion style: light text on dark grey.

#include <QColor>
#include <QPalette>
#include <QRgb>
#include <array>

inline QPalette DarkFusionPalette()
{
    const QColor face(53, 53, 53);
    const QColor white(255, 255, 255);
    const QColor disabledText(127, 127, 127);
    const QColor highlight(42, 130, 218);
    QPalette palette;
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, white);
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, face);
    palette.setColor(QPalette::ToolTipText, white);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, white);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, white);
    palette.setColor(QPalette::BrightText, QColor(255, 0, 0));
    palette.setColor(QPalette::Light, QColor(80, 80, 80));
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Mid, QColor(44, 44, 44));
    palette.setColor(QPalette::Dark, QColor(35, 35, 35));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    palette.setColor(QPalette::Link, highlight);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, white);
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

// The dark set-ups of Linux desktops, each palette as Qt 6 gets it on Debian 12. Its colour
// roles in QPalette's order: WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText,
// ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link, LinkVisited, AlternateBase,
// NoRole, ToolTipBase, ToolTipText, PlaceholderText.
enum class DarkSetUp
{
    QtCtDarker,      // qt6ct with its "darker" colour scheme
    BreezeDark,      // KDE Plasma's Breeze Dark colour scheme
    AdwaitaDarkGtk3, // Qt's gtk3 platform theme under GTK_THEME=Adwaita:dark
    AdwaitaQtDark,   // adwaita-qt6's Adwaita-Dark style
};

inline QPalette DarkSetUpPalette(DarkSetUp setUp)
{
    using Roles = std::array<QRgb, QPalette::NColorRoles>;
    const auto fill = [](const Roles& roles) {
        QPalette palette;
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(roles[role]));
        return palette;
    };
    switch (setUp) {
    case DarkSetUp::QtCtDarker: // /usr/share/qt6ct/colors/darker.conf, active colours
        return fill({0xffffff, 0x424245, 0x979797, 0x5e5c5b, 0x302f2e, 0x4a4947, 0xffffff,
                     0xffffff, 0xffffff, 0x3d3d3d, 0x222020, 0xe7e4e0, 0x12608a, 0xf9f9f9,
                     0x0986d3, 0xa70b06, 0x5c5b5a, 0xffffff, 0x3f3f36, 0xffffff, 0xffffff});
    case DarkSetUp::BreezeDark:
        // BreezeDark.colors: Window, Button and View backgrounds 42,46,50, 49,54,59 and
        // 27,30,32, text 252,252,252. The shades Light to Shadow are close to KDE's own; the
        // chart draws only its 1 pixel bevel with them.
        return fill({0xfcfcfc, 0x31363b, 0x474d54, 0x3c4248, 0x1a1d20, 0x2a2e32, 0xfcfcfc,
                     0xffffff, 0xfcfcfc, 0x1b1e20, 0x2a2e32, 0x0f1012, 0x3daee9, 0xfcfcfc,
                     0x1d99f3, 0x9b59b6, 0x232629, 0x000000, 0x31363b, 0xfcfcfc, 0xa1a9b1});
    case DarkSetUp::AdwaitaDarkGtk3:
        return fill({0xf0f0f0, 0x323232, 0x4b4b4b, 0x2a2a2a, 0x212121, 0x262626, 0xf0f0f0,
                     0x4b4b4b, 0xf0f0f0, 0x242424, 0x323232, 0x191919, 0x308cc6, 0xf0f0f0,
                     0x308cc6, 0xff00ff, 0x2b2b2b, 0x000000, 0xffffdc, 0x000000, 0xf0f0f0});
    case DarkSetUp::AdwaitaQtDark:
        return fill({0xeeeeec, 0x373737, 0x515151, 0x444444, 0x1e1e1e, 0x2a2a2a, 0xeeeeec,
                     0xffffff, 0xeeeeec, 0x2d2d2d, 0x353535, 0x000000, 0x15539e, 0xffffff,
                     0x3584e4, 0x1b6acb, 0x2d2d2d, 0x000000, 0x262626, 0xffffff, 0xeeeeec});
    }
    return {};
}
