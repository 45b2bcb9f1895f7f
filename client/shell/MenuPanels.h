#pragma once
// The menu's shared loading and message panels, as the screens of the menu
// reach them; either may be left empty (a screen tested on its own).

#include <QString>
#include <functional>

namespace hokm::client {

struct MenuPanels {
    std::function<void(bool show)> showLoading;
    std::function<void(const QString& message)> showMessage;

    void ShowHideLoading(bool show) const {
        if (showLoading) showLoading(show);
    }
    void ShowMessage(const QString& message) const {
        if (showMessage) showMessage(message);
    }
};

}  // namespace hokm::client
