#pragma once
// The main window's status bar: five panels of fixed width with their own
// font. It takes no mouse input, yet paints its texts in the normal colour.

#include <QString>
#include <QWidget>
#include <array>

#include "app/layout.h"

class StatusBar : public QWidget {
public:
    static constexpr int kPanels = int(app::layout::kPanels.size());
    // Widths of panels 0..3; panel 4 takes the rest of the bar.
    static constexpr std::array<int, 4> kWidths = {
        app::layout::kPanels[0].width, app::layout::kPanels[1].width, app::layout::kPanels[2].width,
        app::layout::kPanels[3].width};

    StatusBar(QWidget* parent, const QRect& geometry);

    const QString& text(int panel) const { return texts_[panel]; }
    void setText(int panel, const QString& text);
    QRect panelRect(int panel) const;
    // The sunken frame of a panel: two pixels apart from the next, down to
    // the bar's last row.
    QRect frameRect(int panel) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kTextInset = 1;  // where a panel's text starts

    std::array<QString, kPanels> texts_;
};
