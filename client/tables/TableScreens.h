#pragma once
// The main menu's custom-table screens, made together for one menu
// (MainMenu.qml): the table browser, the creation panel, the private join
// panel and the lobby they all open. They report through the menu's panels;
// the lobby hands the table's players to the matchmaking screen that shows
// the match start.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "client/online/MatchmakingPanel.h"
#include "client/shell/Menu.h"
#include "client/tables/PanelTableCreate.h"
#include "client/tables/PrivateTable.h"
#include "client/tables/TableLobby.h"
#include "client/tables/Tables.h"

namespace hokm::client {

class TableScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hokm::client::Menu* menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(hokm::client::MatchmakingPanel* matchmaking READ matchmaking WRITE setMatchmaking NOTIFY
                   matchmakingChanged)
    Q_PROPERTY(hokm::client::Tables* browser READ browser CONSTANT)
    Q_PROPERTY(hokm::client::PanelTableCreate* createPanel READ createPanel CONSTANT)
    Q_PROPERTY(hokm::client::PrivateTable* privateJoin READ privateJoin CONSTANT)
    Q_PROPERTY(hokm::client::TableLobby* lobby READ lobby CONSTANT)

public:
    // From QML: the running app's services.
    explicit TableScreens(QObject* parent = nullptr);
    TableScreens(TablePanelServices services, QObject* parent = nullptr);
    ~TableScreens() override;

    Menu* menu() const { return menu_; }
    void setMenu(Menu* menu);
    MatchmakingPanel* matchmaking() const { return matchmaking_; }
    void setMatchmaking(MatchmakingPanel* panel);
    Tables* browser() const { return browser_; }
    PanelTableCreate* createPanel() const { return createPanel_; }
    PrivateTable* privateJoin() const { return privateJoin_; }
    TableLobby* lobby() const { return lobby_; }

signals:
    void menuChanged();
    void matchmakingChanged();

private:
    TablePanelServices WithMenu(TablePanelServices services);
    void OpenLobby(const TableData& table);

    Menu* menu_ = nullptr;
    MatchmakingPanel* matchmaking_ = nullptr;
    Tables* browser_;
    PanelTableCreate* createPanel_;
    PrivateTable* privateJoin_;
    TableLobby* lobby_;
};

}  // namespace hokm::client
