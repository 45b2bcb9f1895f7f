#pragma once
// The table browser: the public tables, reloaded every 3 s while it is
// shown, as cards with their host; a search by table number (leading zeros
// allowed) and the filter panel narrow them. A card's join button seats the
// player and opens the lobby. A public table the player still sits at is
// left as soon as it is listed.

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "client/tables/TableCard.h"
#include "client/tables/TableFilter.h"
#include "client/tables/TablePanelServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class Tables : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the table browser is TableScreens.browser")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QList<hokm::client::TableCard> cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(QString searchValue READ searchValue WRITE SetSearch NOTIFY searchValueChanged)
    Q_PROPERTY(hokm::client::TableFilter* filters READ filters CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    static constexpr double kRefreshSeconds = 3;

    explicit Tables(TablePanelServices services, QObject* parent = nullptr);
    ~Tables() override;

    // Shows the browser: a refresh at once, then every 3 s until it hides.
    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    Task<> RefreshTables();
    // Rebuilds the cards from a list (host profiles read first).
    Task<> OnTablesUpdated(std::vector<TableData> tables);
    // The shown cards keep only the table with that number ("" shows all).
    void SetSearch(const QString& text);
    // rounds 0 for any; the options as TableFilter::TableFilterType.
    void ApplyFilters(int rounds, int bor, int chat, int emoji);
    Q_INVOKABLE void OnBTN_Join(const QString& tableId);
    Task<> Join(QString tableId);

    bool shown() const { return shown_; }
    const QList<TableCard>& cards() const { return cards_; }
    const QList<TableCard>& allCards() const { return allCards_; }
    QString searchValue() const { return searchValue_; }
    TableFilter* filters() const { return filters_; }
    bool loaded() const { return loaded_; }

signals:
    void shownChanged();
    void cardsChanged();
    void searchValueChanged();
    void loadedChanged();

private:
    Task<> RefreshLoop();
    void ApplyFiltersAndSearch();
    bool Passes(const TableCard& card) const;

    TablePanelServices services_;
    TableFilter* filters_;
    bool shown_ = false;
    bool loaded_ = false;
    QList<TableCard> allCards_;
    QList<TableCard> cards_;
    QString searchValue_;
    int roundFilter_ = 0;
    int borFilter_ = TableFilter::both;
    int chatFilter_ = TableFilter::both;
    int emojiFilter_ = TableFilter::both;
    hokm::Lifetime refresh_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
