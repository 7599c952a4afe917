/*
 * Holds one game session for the window tests and the grab tool, and looks up and inspects its
 * windows. prepareProgram fills the shared session pointer, createWindows and destroyWindows work
 * through it, and releaseProgram empties it, so the lookups that go through session() are valid
 * only between the first and the last. The rendering helpers need no session, just a control to
 * paint into an image whose pixels can be compared.
 */
#include "fixture.h"

#include <QApplication>
#include <QPainter>
#include <memory>

#include "ui/controls/statusbar.h"
#include "ui/find.h"
#include "ui/session.h"
#include "ui/windows/main_window.h"

namespace uiwindows {
namespace {

std::unique_ptr<ui::Session> theSession;

}  // namespace

void prepareProgram() {
    // The tests catch the events they look for themselves.
    theSession = ui::Session::virtualTime({});
}

void releaseProgram() {
    theSession.reset();
}

void createWindows() {
    theSession->createWindows(ui::Session::MissingSound::ignored);
}

void destroyWindows() {
    // What the windows left for the next turn of the event loop runs while
    // they are still there.
    QCoreApplication::processEvents();
    theSession->destroyWindows();
}

ui::Session& session() {
    return *theSession;
}

MainWindow* mainWindow() {
    return session().windows().mainWindow();
}

QWidget* window(app::Window which) {
    return session().windows().window(which);
}

// "form2.Image1" splits at the first dot into window "form2" and control "Image1". A path without
// a dot gives null, and that test must come before dot + 1, which would wrap npos to 0 and search
// for the whole path.
QWidget* controlNamed(std::string_view path) {
    const auto dot = path.find('.');
    QWidget* window = ui::windowNamed(path.substr(0, dot));
    if (!window || dot == std::string_view::npos) return nullptr;
    const std::string_view name = path.substr(dot + 1);
    return window->findChild<QWidget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

// Windows not made yet are skipped, so the list can be shorter than kSecondaryWindows.
std::vector<NamedWindow> secondaryWindows() {
    std::vector<NamedWindow> named;
    for (app::Window which : app::kSecondaryWindows)
        if (QWidget* w = window(which)) named.push_back({app::name(which).data(), w});
    return named;
}

QImage renderedAt(QWidget* control, int ratio) {
    QImage image(control->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Magenta shows up wherever the control leaves pixels unpainted.
    image.fill(Qt::magenta);
    {
        // The painter must end before the image is changed and returned, hence the inner block.
        QPainter painter(&image);
        control->render(&painter);
    }
    image.setDevicePixelRatio(1);
    return image;
}

std::vector<std::string> statusBarFaults(StatusBar* bar, int ratio) {
    const QImage shot = renderedAt(bar, ratio);
    // The colours of every bevel: the application's, not the disabled bar's.
    const QPalette colours = QApplication::palette();
    const QColor face = colours.color(QPalette::Active, QPalette::Button);
    const QColor dark = colours.color(QPalette::Active, QPalette::Dark);
    const QColor light = colours.color(QPalette::Active, QPalette::Light);
    std::vector<std::string> faults;
    // Takes logical coordinates: at ratio 2, (3, 2) covers device pixels 6 to 7 by 4 to 5. Reports
    // at most one fault per logical pixel and ten in all.
    auto expect = [&](int x, int y, const QColor& colour) {
        for (int dy = 0; dy < ratio; ++dy)
            for (int dx = 0; dx < ratio; ++dx) {
                const QColor got = shot.pixelColor(x * ratio + dx, y * ratio + dy);
                if (got.rgb() == colour.rgb() || faults.size() >= 10) continue;
                faults.push_back("at " + std::to_string(x) + ", " + std::to_string(y) + ": " +
                                 got.name().toStdString() + " for " + colour.name().toStdString());
                return;
            }
    };
    const int bottom = bar->height() - 1;
    int left = 0;
    for (int panel = 0; panel < StatusBar::kPanels; ++panel) {
        // The last panel takes whatever width the bar has left.
        const int width = panel < 4 ? StatusBar::kWidths[panel] : bar->width() - left;
        const int right = left + width - 3;  // the frame's right column; two plain ones follow
        for (int x = left; x < left + width; ++x)
            for (int y : {0, 1}) expect(x, y, face);
        for (int x = right + 1; x < left + width; ++x)
            for (int y = 0; y <= bottom; ++y) expect(x, y, face);
        // Dark stops short of the right column and light starts one past the left, so the top
        // right corner is light and the bottom left dark. The inside, where text may be, goes
        // unchecked.
        for (int x = left; x < right; ++x) expect(x, 2, dark);
        for (int y = 2; y <= bottom; ++y) expect(left, y, dark);
        for (int y = 2; y <= bottom; ++y) expect(right, y, light);
        for (int x = left + 1; x <= right; ++x) expect(x, bottom, light);
        left += width;
    }
    return faults;
}

std::vector<QWidget*> allWindows() {
    std::vector<QWidget*> windows{mainWindow()};
    for (const NamedWindow& w : secondaryWindows()) windows.push_back(w.window);
    return windows;
}

}  // namespace uiwindows
