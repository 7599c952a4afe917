#pragma once
// Builds a window from its layout (app/layout.h) with the kit: the window's
// name, caption, frame, size and colours, then its controls in their order,
// each named by its system name. The window classes find what they keep by
// those names.

#include <QFont>
#include <QString>
#include <QWidget>
#include <string_view>

#include "app/layout.h"
#include "gfx/image.h"

namespace controls {

QString qtext(std::string_view text);
QFont font(const app::layout::Font& font);

// Name, caption, frame, client size, colours and font of a secondary window.
void setUpWindow(QWidget* window, const app::layout::Window& layout);
// Makes the layout's controls on parent (the window, or the main window's
// client area). A playfield control shows playfield, which must outlive it.
void buildControls(QWidget* parent, const app::layout::Window& layout,
                   const gfx::Image* playfield = nullptr);

// A control buildControls made on parent, by its name.
QWidget* madeControl(QWidget* parent, std::string_view name);
template <class Control>
Control* made(QWidget* parent, std::string_view name) {
    return static_cast<Control*>(madeControl(parent, name));
}

}  // namespace controls
