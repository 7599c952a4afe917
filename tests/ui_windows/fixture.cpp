#include "fixture.h"

#include <memory>

#include "ui/find.h"
#include "ui/names.h"
#include "ui/session.h"

namespace uiwindows {
namespace {

std::unique_ptr<app::Session> session;

}  // namespace

void prepareProgram() {
    // The tests catch the events they look for themselves.
    session = app::Session::virtualTime({});
}

void createWindows() {
    session->createWindows(app::Session::MissingSound::ignored);
}

void destroyWindows() {
    session->destroyWindows();
}

std::vector<NamedWindow> secondaryWindows() {
    std::vector<NamedWindow> named;
    for (std::string_view name : ui::kSecondaryWindows)
        if (QWidget* window = ui::windowNamed(name)) named.push_back({name.data(), window});
    return named;
}

std::vector<QWidget*> allWindows() {
    std::vector<QWidget*> windows{ui::windowNamed(ui::kMainWindow)};
    for (const NamedWindow& w : secondaryWindows()) windows.push_back(w.window);
    return windows;
}

}  // namespace uiwindows
